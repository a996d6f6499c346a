#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Sprite.h"
#include "Services/ShareSheet.h"

// The prompt that invites the player to share the game, shown a limited number of times on
// this device; the share's outcome goes to the server.
class UISocialSharing : public engine::Component {
 public:
  // Set by the start-up sequence at its hand-over.
  static inline engine::Ref<UISocialSharing> instance;

  // Empty means no sharing.
  std::string whatsappMSG;
  // How many times the prompt may show on this device.
  std::int32_t socialShareNagCount = 0;
  std::shared_ptr<const engine::Sprite> whatsappShareThumbnail;

  void BootstrapStartup();

  void show();
  void hide();
  void shareInstallLink();
  void onShareResult(services::ShareSheet::Result result);
  void setWhatsappMSG(std::string msg);
  void setSocialShareNagCount(std::int32_t count);
};
