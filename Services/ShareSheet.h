#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/UI/Sprite.h"

namespace services {

// The device's share sheet: hands a text and a picture to another app.
class ShareSheet {
 public:
  enum class Result { done, cancelled, failed };

  struct Content {
    // The app the share is aimed at, such as "whatsapp".
    std::string target;
    std::string text;
    // Attached as a JPEG image; none attaches nothing.
    std::shared_ptr<const engine::Sprite> image;
  };

  // Called once, on the main thread.
  using Completion = std::function<void(Result)>;

  virtual ~ShareSheet() = default;

  virtual void share(Content content, Completion completion) = 0;
};

}  // namespace services
