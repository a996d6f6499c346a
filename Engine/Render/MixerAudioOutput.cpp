#include "Engine/Render/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "Engine/Core/Log.h"

namespace engine {

struct MixerAudioOutput::Device {
  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

struct MixerAudioOutput::Samples {
  explicit Samples(std::filesystem::path from) : file(std::move(from)) {}

  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };

  std::filesystem::path file;
  // Before the chunk, so that the chunk is freed while the device is still open.
  std::shared_ptr<Device> device;
  std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
  bool unreadable = false;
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
  silenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("no audio: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(mixRate, mixFormat, mixChannels, mixBufferFrames) != 0) {
    Log::info(std::string("no audio device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(channelCount);
  device_ = std::make_shared<Device>();
}

MixerAudioOutput::~MixerAudioOutput() {
  if (device_) Mix_HaltChannel(-1);
}

std::shared_ptr<AudioClip> MixerAudioOutput::loadClip(const std::string& name) {
  const bool plainName = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
  const auto file = directory_ / (name + ".wav");
  std::error_code error;
  if (!plainName || !std::filesystem::is_regular_file(file, error)) return nullptr;
  if (opened_ && !device_) return std::make_shared<AudioClip>(name);
  auto samples = std::make_shared<Samples>(file);
  ownSamples_.insert(samples.get());
  return std::make_shared<AudioClip>(name, std::move(samples));
}

Mix_Chunk* MixerAudioOutput::chunkOf(Samples& samples) {
  if (samples.chunk || samples.unreadable) return samples.chunk.get();
  samples.device = device_;
  samples.chunk.reset(Mix_LoadWAV(samples.file.c_str()));
  if (!samples.chunk) {
    samples.unreadable = true;
    Log::error("sound " + samples.file.string() + " did not load: " + Mix_GetError());
  }
  return samples.chunk.get();
}

int MixerAudioOutput::freeChannel() const {
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (!Mix_Playing(channel)) return channel;
  }
  return -1;
}

void MixerAudioOutput::playOneShot(const AudioClip& clip, float volume) {
  if (!clip.samples() || !ownSamples_.contains(clip.samples().get())) return;
  openDevice();
  if (!device_) return;
  Mix_Chunk* chunk = chunkOf(*static_cast<Samples*>(clip.samples().get()));
  if (!chunk) return;
  const int channel = freeChannel();
  // Every channel busy: this one-shot is dropped rather than cutting one short.
  if (channel < 0) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) Log::error(std::string("sound did not play: ") + Mix_GetError());
}

}  // namespace engine
