#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/UI/Sprite.h"
#include "Services/WebClient.h"

namespace services {

// Downloads a picture from an https address into a texture.
class ImageDownloader {
 public:
  // Decodes an image file in memory; null when the bytes are not an image.
  using Decoder = std::function<std::shared_ptr<const engine::Sprite>(const std::string& bytes, const std::string& name)>;
  // The texture, or none and the download's error text.
  struct Result {
    std::shared_ptr<const engine::Sprite> texture;
    std::string error;
  };
  using Completion = std::function<void(const Result& result)>;

  ImageDownloader(std::shared_ptr<WebClient> client, Decoder decoder);

  // Call on the main thread; `completion` runs there in a later frame however the download ended.
  void download(const std::string& url, Completion completion);

 private:
  std::shared_ptr<WebClient> client_;
  Decoder decoder_;
};

}  // namespace services
