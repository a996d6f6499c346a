/*
 * Fetches a picture with a GET request through the web client, decodes the body and reports either
 * a texture or an error text.
 */
#include "Services/ImageDownloader.h"

#include <utility>

namespace services {

ImageDownloader::ImageDownloader(std::shared_ptr<WebClient> client, Decoder decoder)
    : client_(std::move(client)), decoder_(std::move(decoder)) {}

void ImageDownloader::download(const std::string& url, Completion completion) {
  // The callback carries its own copy of the decoder and does not use the downloader, which may be
  // destroyed before the answer comes.
  client_->send(WebRequest{"GET", url, {}, std::nullopt},
                [decoder = decoder_, completion = std::move(completion)](const WebRequest& request,
                                                                        const WebResponse& response) {
                  Result result;
                  // The checks follow the stages of a download, so the error names the first that
                  // failed: no answer, then a status such as "HTTP error 404", then bytes the
                  // decoder rejects.
                  if (!response.responded()) {
                    result.error = response.failure;
                  } else if (!response.isSuccess()) {
                    result.error = "HTTP error " + std::to_string(response.status);
                  } else if (!(result.texture = decoder(response.body, request.url))) {
                    result.error = "the download is not an image";
                  }
                  completion(result);
                });
}

}  // namespace services
