#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

// The game's single modal message popup; while it is up a further plain show is ignored, so the
// first message wins. It is up exactly while its own object is active.
class UIServerMessage : public engine::Component {
 public:
  static inline engine::Ref<UIServerMessage> instance;

  engine::Ref<engine::GameObject> acceptButton;
  engine::Ref<engine::GameObject> cancelButton;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::Text> acceptText;
  engine::Ref<engine::Image> icon;
  std::function<void()> callbackAction;
  std::function<void()> callbackCancel;

  void BootstrapStartup();

  // A caption of none leaves the popup without an accept button; an icon of none or of a
  // sprite that does not exist hides the icon.
  void show(std::string title, std::string message, std::optional<std::string> accept,
            std::optional<std::string> iconName = std::nullopt);
  void showWithCallback(std::string title, std::string message, std::optional<std::string> accept,
                        std::function<void()> callback, std::function<void()> cancelCallback = {},
                        std::optional<std::string> iconName = std::nullopt);
  void accept();
  void cancel();
  bool isShowing() const;
  void showCancelButton(bool show);

 private:
  void present(std::string title, std::string message, const std::optional<std::string>& accept,
               const std::optional<std::string>& iconName);
  void showIcon(const std::optional<std::string>& iconName);
  void close();
};
