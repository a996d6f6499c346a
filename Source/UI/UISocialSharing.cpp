/*
 * Gates the share prompt on a message text and on a counter kept in the device's key-value store,
 * then hands the message to the platform's share sheet. The sheet answers through a callback,
 * which closes the prompt and sends the outcome with the stored count to the server. Until a
 * message and a positive limit have been set, show() does nothing.
 */
#include "Source/UI/UISocialSharing.h"

#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/KeyValueStore.h"
#include "Source/PlayFabHUB.h"

namespace {

const std::string shownCountKey = "socialShareNagCount";
const std::string shareTarget = "WhatsApp";
constexpr std::int32_t silent = -1;

engine::KeyValueStore& store() { return engine::platform<engine::KeyValueStore>(); }

const char* statusOf(services::ShareSheet::Result result) {
  switch (result) {
    case services::ShareSheet::Result::cancelled:
      return "cancelled";
    case services::ShareSheet::Result::done:
      return "done";
    default:
      return "unknown";
  }
}

}  // namespace

void UISocialSharing::BootstrapStartup() { instance = this; }

void UISocialSharing::show() {
  if (whatsappMSG.empty()) return;
  const std::int32_t shown = store().getInt(shownCountKey, 0);
  // With a limit of 2 and a stored count of 1 this show goes ahead and stores 2; the next finds 2
  // >= 2 and returns.
  if (shown >= socialShareNagCount) return;
  // Counted on showing, so a prompt the player dismisses uses up one of the allowed times too.
  store().setInt(shownCountKey, shown + 1);
  store().save();
  gameObject().setActive(true);
}

void UISocialSharing::hide() { gameObject().setActive(false); }

void UISocialSharing::shareInstallLink() {
  if (whatsappMSG.empty()) return;
  auto* sheet = engine::findPlatform<services::ShareSheet>();
  if (!sheet) {
    engine::Log::error("share prompt: this device has no share sheet");
    return;
  }
  // The callback tests this reference first, so an answer that finds the component gone is
  // dropped.
  const engine::Ref<UISocialSharing> self(this);
  sheet->share({shareTarget, whatsappMSG, whatsappShareThumbnail}, [self](services::ShareSheet::Result result) {
    if (self) self->onShareResult(result);
  });
}

void UISocialSharing::onShareResult(services::ShareSheet::Result result) {
  hide();
  engine::Json parameters = engine::Json::object();
  parameters["status"] = statusOf(result);
  parameters["nagCount"] = store().getInt(shownCountKey, 0);
  PlayFabHUB::instance->executeCloudScript("CLIENT_EVENT_SOCIAL_SHARE", std::move(parameters), silent);
}

void UISocialSharing::setWhatsappMSG(std::string msg) { whatsappMSG = std::move(msg); }

void UISocialSharing::setSocialShareNagCount(std::int32_t count) { socialShareNagCount = count; }
