/*
 * Registers the sprite, font and sound services with the engine, taking the sprite and sound
 * folders from the assets directory.
 */
#include "Engine/Render/RenderFacilities.h"

#include <memory>

#include "Engine/Core/Engine.h"
#include "Engine/Render/FontSet.h"
#include "Engine/Render/MixerAudioOutput.h"
#include "Engine/Render/SpriteLoader.h"
#include "Engine/Render/TtfFontMetrics.h"
#include "Engine/UI/AudioOutput.h"
#include "Engine/UI/SpriteLibrary.h"

namespace engine {

void RenderFacilities::provide(Engine& engine, const std::filesystem::path& assetsDirectory) {
  engine.provide(std::make_shared<SpriteLibrary>(AssetPaths::sprites(assetsDirectory), &SpriteLoader::load));
  // Without fonts, text lays out with the fallback metric and draws nothing.
  if (auto fonts = std::make_unique<FontSet>(); fonts->usable()) {
    engine.provide<FontMetrics>(std::make_shared<TtfFontMetrics>(std::move(fonts)));
  }
  // Registered even where there is no sound card, because constructing the output opens no device;
  // that waits for the first sound.
  engine.provide<AudioOutput>(std::make_shared<MixerAudioOutput>(AssetPaths::sounds(assetsDirectory)));
}

}  // namespace engine
