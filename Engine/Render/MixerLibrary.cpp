#include "Engine/Render/MixerLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

constexpr const char* libraryName = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function) Log::error(std::string("audio: ") + libraryName + " has no " + name);
  return function != nullptr;
}

bool resolveAll(void* handle, MixerLibrary& mixer) {
  return resolve(handle, "Mix_OpenAudio", mixer.openAudio) && resolve(handle, "Mix_QuerySpec", mixer.querySpec) &&
         resolve(handle, "Mix_CloseAudio", mixer.closeAudio) &&
         resolve(handle, "Mix_AllocateChannels", mixer.allocateChannels) &&
         resolve(handle, "Mix_LoadWAV_RW", mixer.loadWavRw) && resolve(handle, "Mix_FreeChunk", mixer.freeChunk) &&
         resolve(handle, "Mix_PlayChannelTimed", mixer.playChannelTimed) &&
         resolve(handle, "Mix_Volume", mixer.volume) && resolve(handle, "Mix_Playing", mixer.playing) &&
         resolve(handle, "Mix_HaltChannel", mixer.haltChannel);
}

// Stays loaded until the process ends, as the chunks it made may outlive any one output.
std::optional<MixerLibrary> load() {
  void* handle = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    Log::error(std::string("audio: ") + libraryName + " could not be loaded: " + (why ? why : "unknown"));
    return std::nullopt;
  }
  MixerLibrary mixer{};
  if (!resolveAll(handle, mixer)) {
    dlclose(handle);
    return std::nullopt;
  }
  return mixer;
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
  static const std::optional<MixerLibrary> loaded = load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace engine
