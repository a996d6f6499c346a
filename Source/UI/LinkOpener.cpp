#include "Source/UI/LinkOpener.h"

#include "Engine/Core/Engine.h"
#include "Engine/Device/Application.h"
#include "Source/UI/UIServerMessage.h"

void LinkOpener::open(const std::string& url) {
  // The failure may come frames later: the popup is looked up then, not held.
  engine::platform<engine::Application>().openURL(url, [url] {
    UIServerMessage::instance.ifAlive([&url](UIServerMessage& popup) {
      popup.show(failureTitle, failureMessage(url), failureAccept);
    });
  });
}

std::string LinkOpener::failureMessage(const std::string& url) {
  return "Please open this address in your browser:\n" + url;
}
