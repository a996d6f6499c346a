#include "Engine/Render/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Render/MixerLibrary.h"

namespace engine {

struct MixerAudioOutput::Device {
  explicit Device(const MixerLibrary& library) : mixer(library) {}
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device() {
    mixer.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const MixerLibrary& mixer;
};

namespace {

constexpr int channelCount = 16;
// The sounds' own format (22,050 Hz, mono, 16 bit): a loaded clip takes no more memory than its
// file's samples, where the card's usual 44,100 Hz stereo would take four times as much; SDL
// converts the mixed stream for the card.
constexpr int mixRate = 22050;
constexpr Uint16 mixFormat = AUDIO_S16SYS;
constexpr int mixChannels = 1;
constexpr int mixBufferFrames = 512;

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library writes some ten lines of its own to standard error
// before the device fails; the failure is logged in one line of ours instead. SDL loads the
// library at run time, so it is looked up the same way and stays loaded with its handler.
void silenceAlsaErrors() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  const auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(ignoreAlsaError);
}

}  // namespace

MixerAudioOutput::MixerAudioOutput(std::filesystem::path directory) : directory_(std::move(directory)) {}

bool MixerAudioOutput::hasDevice() {
  openDevice();
  return device_ != nullptr;
}

void MixerAudioOutput::openDevice() {
  if (std::exchange(opened_, true)) return;
  const MixerLibrary* mixer = MixerLibrary::get();
  if (!mixer) {
    Log::info("no audio: the mixer library is missing");
    return;
  }
  silenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("no audio: ") + SDL_GetError());
    return;
  }
  if (mixer->openAudio(mixRate, mixFormat, mixChannels, mixBufferFrames) != 0) {
    Log::info(std::string("no audio device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer->allocateChannels(channelCount);
  device_ = std::make_shared<Device>(*mixer);
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (mixer->querySpec(&rate, &format, &channels) != 0) {
    Log::info("audio: " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channel(s), " +
              std::to_string(SDL_AUDIO_BITSIZE(format)) + " bit");
  }
}

MixerAudioOutput::~MixerAudioOutput() {
  if (device_) device_->mixer.haltChannel(-1);
}

std::optional<std::filesystem::path> MixerAudioOutput::clipFile(const std::string& name) const {
  const bool plainName = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
  const auto file = directory_ / (name + ".wav");
  std::error_code error;
  if (!plainName || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

std::shared_ptr<AudioClip> MixerAudioOutput::loadClip(const std::string& name) {
  return clipFile(name) ? std::make_shared<AudioClip>(name) : nullptr;
}

Mix_Chunk* MixerAudioOutput::chunkFor(const std::string& name) {
  if (const auto found = chunks_.find(name); found != chunks_.end()) return found->second.get();
  // A clip that cannot load is not tried again.
  std::shared_ptr<Mix_Chunk>& kept = chunks_[name];
  const auto file = clipFile(name);
  if (!file) return nullptr;
  SDL_RWops* source = SDL_RWFromFile(file->c_str(), "rb");
  // The loader closes the file however it ends.
  Mix_Chunk* chunk = source ? device_->mixer.loadWavRw(source, 1) : nullptr;
  if (!chunk) {
    Log::error("sound " + file->string() + " did not load: " + SDL_GetError());
    return nullptr;
  }
  kept.reset(chunk, [device = device_](Mix_Chunk* loaded) { device->mixer.freeChunk(loaded); });
  return chunk;
}

int MixerAudioOutput::freeChannel() const {
  const int channels = device_->mixer.allocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (!device_->mixer.playing(channel)) return channel;
  }
  return -1;
}

void MixerAudioOutput::playOneShot(const AudioClip& clip, float volume) {
  openDevice();
  Mix_Chunk* chunk = device_ ? chunkFor(clip.name()) : nullptr;
  if (!chunk) return;
  const int channel = freeChannel();
  // Every channel busy: this one-shot is dropped rather than cutting one short.
  if (channel < 0) return;
  device_->mixer.volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (device_->mixer.playChannelTimed(channel, chunk, 0, -1) < 0) {
    Log::error(std::string("sound did not play: ") + SDL_GetError());
  }
}

}  // namespace engine
