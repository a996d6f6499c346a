#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/PointerClickHandler.h"
#include "Engine/UI/Text.h"

// Opens the privacy and terms pages from the links "privacy" and "terms" of the rich text on its
// own object; any other link id opens nothing.
class TMPHyperlink : public engine::Component, public engine::PointerClickHandler {
 public:
  std::string privacyURL;
  std::string termsURL;

  void awake() override;
  void onPointerClick(const engine::PointerEvent& event) override;

 private:
  engine::Ref<engine::Text> _tmpText;
};
