/*
 * Takes the mere presence of a stored key, whatever its value, as proof of acceptance: show stops
 * when the key exists, and onAccept writes and saves it.
 */
#include "Source/UI/UIScreenGameInfo.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Device/KeyValueStore.h"

void UIScreenGameInfo::show() {
  if (engine::platform<engine::KeyValueStore>().hasKey(acceptedKey)) return;
  gameObject().setActive(true);
}

void UIScreenGameInfo::onAccept() {
  gameObject().setActive(false);
  auto& store = engine::platform<engine::KeyValueStore>();
  store.setInt(acceptedKey, 1);
  store.save();
}
