/*
 * Turns a click on the text into a page: the link id under the pointer picks one of two addresses
 * for LinkOpener.
 */
#include "Source/UI/TMPHyperlink.h"

#include <optional>

#include "Engine/Core/GameObject.h"
#include "Source/UI/LinkOpener.h"

void TMPHyperlink::awake() { _tmpText = gameObject().getComponent<engine::Text>(); }

void TMPHyperlink::onPointerClick(const engine::PointerEvent& event) {
  const std::optional<std::string> link = _tmpText->linkAt(event.position);
  if (!link) return;
  const std::string* page = *link == "privacy" ? &privacyURL : *link == "terms" ? &termsURL : nullptr;
  if (!page) return;
  LinkOpener::open(*page);
}
