/*
 * Turns a click into an opened page: the click position is looked up as a link id in the text, the
 * id picks one of the two URL fields, and the platform opens it. A click outside a link ends
 * quietly, and only a refused open is logged.
 */
#include "Source/UI/TMPHyperlink.h"

#include <optional>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Application.h"

void TMPHyperlink::awake() { _tmpText = gameObject().getComponent<engine::Text>(); }

void TMPHyperlink::onPointerClick(const engine::PointerEvent& event) {
  const std::optional<std::string> link = _tmpText->linkAt(event.position);
  if (!link) return;
  const std::string* page = *link == "privacy" ? &privacyURL : *link == "terms" ? &termsURL : nullptr;
  if (!page) return;
  if (!engine::platform<engine::Application>().openURL(*page)) {
    engine::Log::error("could not open the " + *link + " page");
  }
}
