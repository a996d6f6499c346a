/*
 * Binds the SDL2_mixer functions at run time. get() runs load() on its first call; load() opens
 * the shared library and hands out a table of function pointers once it is complete.
 */
#include "Engine/Render/MixerLibrary.h"

#include <optional>
#include <utility>

#include "Engine/Device/SharedLibrary.h"

namespace engine {
namespace {

constexpr const char* libraryName = "libSDL2_mixer-2.0.so.0";

bool resolveAll(const SharedLibrary& library, MixerLibrary& mixer) {
  return library.resolve("Mix_OpenAudio", mixer.openAudio) && library.resolve("Mix_QuerySpec", mixer.querySpec) &&
         library.resolve("Mix_CloseAudio", mixer.closeAudio) &&
         library.resolve("Mix_AllocateChannels", mixer.allocateChannels) &&
         library.resolve("Mix_LoadWAV_RW", mixer.loadWavRw) && library.resolve("Mix_FreeChunk", mixer.freeChunk) &&
         library.resolve("Mix_PlayChannelTimed", mixer.playChannelTimed) &&
         library.resolve("Mix_Volume", mixer.volume) && library.resolve("Mix_Playing", mixer.playing) &&
         library.resolve("Mix_HaltChannel", mixer.haltChannel);
}

std::optional<MixerLibrary> load() {
  std::optional<SharedLibrary> library = SharedLibrary::open(libraryName, "audio");
  MixerLibrary mixer{};
  // One missing symbol rejects the whole table, so a caller holding one can use each pointer
  // without checking it.
  if (!library || !resolveAll(*library, mixer)) return std::nullopt;
  // The chunks it made may outlive any one output.
  std::move(*library).keepLoaded();
  return mixer;
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
  // The static is set once for the process, and a failed load is kept too: later calls return null
  // without another try.
  static const std::optional<MixerLibrary> loaded = load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace engine
