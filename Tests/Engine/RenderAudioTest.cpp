/*
 * Checks the mixer's sound output against a temporary folder that holds one generated WAV file.
 * The tests choose SDL's audio driver through an environment variable before the output first
 * needs a device, because SDL reads that variable when audio starts. Clips are looked up by name
 * first and played afterwards, so finding a file, opening the device and reading samples can be
 * checked apart. Where the result is text, standard error or the engine's log goes to a file in
 * the same folder, and that file is read back once the writing is over.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/MixerAudioOutput.h"
#include "Engine/Render/MixerLibrary.h"
#include "Engine/UI/AudioSource.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

// Puts out the low byte first whatever the machine's own byte order: 22050 is 0x5622, so two bytes
// come out as 22 56 and four as 22 56 00 00.
void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A short 16-bit mono PCM tone.
void writeWav(const std::filesystem::path& file) {
  constexpr std::uint32_t rate = 22050;
  constexpr std::uint32_t samples = 2205;
  std::ofstream out(file, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts everything after itself: 4 bytes of WAVE, 24 of format chunk, 8 of data
  // header and 4410 of samples, 4446 in all.
  writeLittleEndian(out, 36 + samples * 2, 4);
  out << "WAVEfmt ";
  writeLittleEndian(out, 16, 4);
  // Format tag 1 is plain PCM, and the 1 after it is the channel count. The byte rate and the
  // 2-byte frame size below follow from mono 16-bit samples and must change with them.
  writeLittleEndian(out, 1, 2);
  writeLittleEndian(out, 1, 2);
  writeLittleEndian(out, rate, 4);
  writeLittleEndian(out, rate * 2, 4);
  writeLittleEndian(out, 2, 2);
  writeLittleEndian(out, 16, 2);
  out << "data";
  writeLittleEndian(out, samples * 2, 4);
  // A square wave that flips every 25 samples, so 50 make a period and the tone is 441 Hz for a
  // tenth of a second. The negative level wraps to unsigned, and its low two bytes are still the
  // right 16-bit sample.
  for (std::uint32_t i = 0; i < samples; ++i) writeLittleEndian(out, (i / 25) % 2 ? 8000 : -8000, 2);
}

// Sets an environment variable for the fixture's lifetime.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied, since the pointer from getenv may go stale once setenv runs.
    if (const char* old = std::getenv(name)) previous_ = old;
    ::setenv(name, value, 1);
  }
  // A variable that was unset before is removed again, which differs from leaving it empty.
  ~ScopedEnvironment() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> previous_;
};

class RenderAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { writeWav(folder.path() / "tileTap.wav"); }

  const testing_support::TemporaryFolder folder;
};

TEST_F(RenderAudioTest, WithoutADeviceEverythingIsSilent) {
  // Declared first and so destroyed last: the driver name stays in force until the harness and the
  // output are gone.
  const ScopedEnvironment noDriver("SDL_AUDIODRIVER", "no-such-driver");
  testing_support::Harness harness;
  auto output = std::make_shared<engine::MixerAudioOutput>(folder.path());
  harness.engine().provide<engine::AudioOutput>(output);
  EXPECT_FALSE(output->hasDevice());
  const auto clip = output->loadClip("tileTap");
  ASSERT_NE(clip, nullptr) << "the clip exists even though it cannot sound";
  EXPECT_EQ(output->loadClip("missing"), nullptr);
  harness.loadScene([&clip](engine::Scene& scene) {
    // Nothing is asserted after this: the check is that playing without a device gets through the
    // scene's build without failing.
    scene.createObject("Audio").addComponent<engine::AudioSource>().playOneShot(clip, 0.9f);
  });
}

// What the process writes to standard error while it lives, read back afterwards.
class CapturedStandardError {
 public:
  // Redirects the descriptor itself, so output from C libraries is caught too. The flush comes
  // first so that text buffered earlier still goes to the old target.
  explicit CapturedStandardError(const std::filesystem::path& file)
      : file_(file), saved_(::dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int target = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(target, STDERR_FILENO);
    ::close(target);
  }
  // A copy would share the saved descriptor and close it a second time.
  CapturedStandardError(const CapturedStandardError&) = delete;
  CapturedStandardError& operator=(const CapturedStandardError&) = delete;
  ~CapturedStandardError() { restore(); }

  // Ends the capture before reading, so that buffered text has reached the file. Whatever is
  // written after the first call is no longer captured.
  std::string text() {
    restore();
    std::ifstream in(file_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  // Runs from both text() and the destructor; -1 marks the work as done, so the second call does
  // nothing.
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

  std::filesystem::path file_;
  int saved_;
};

TEST_F(RenderAudioTest, AMissingSoundCardIsOneLineOfOursNotTheAlsaLibrarysOwn) {
  const ScopedEnvironment alsaDriver("SDL_AUDIODRIVER", "alsa");
  CapturedStandardError captured(folder.path() / "stderr.txt");
  {
    // The inner scope destroys the output while the capture still runs, so messages from closing
    // the device are caught as well.
    engine::MixerAudioOutput output(folder.path());
    // The answer is ignored because it depends on the machine; the call is there to make the
    // output try the device.
    output.hasDevice();
  }
  const std::string text = captured.text();
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}

// A scene names its sounds while it is built; the card is probed only when one sounds.
TEST_F(RenderAudioTest, TheDeviceOpensWithTheFirstSoundNotWithTheFirstClip) {
  const ScopedEnvironment dummyDriver("SDL_AUDIODRIVER", "dummy");
  engine::MixerAudioOutput output(folder.path());
  const auto clip = output.loadClip("tileTap");
  ASSERT_NE(clip, nullptr);
  // SDL's state belongs to the whole process, so this also relies on earlier tests having shut
  // audio down again.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  output.playOneShot(*clip, 0.5f);
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(RenderAudioTest, PlaysOnlyTheFilesOfItsFolderOnTheDummyDevice) {
  const ScopedEnvironment dummyDriver("SDL_AUDIODRIVER", "dummy");
  engine::MixerAudioOutput output(folder.path());
  if (!output.hasDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  const auto clip = output.loadClip("tileTap");
  ASSERT_NE(clip, nullptr);
  // The clip lasts a tenth of a second, so forty calls in a row ask for many overlapping plays.
  for (int i = 0; i < 40; ++i) output.playOneShot(*clip, 0.5f);
  // Clips made elsewhere go through the same name check as the folder's own.
  output.playOneShot(engine::AudioClip("../tileTap"), 1);
  output.playOneShot(engine::AudioClip("missing"), 1);
}

// Samples are read at the first play: a file that turns out unreadable is said once, not at
// every later play.
TEST_F(RenderAudioTest, AClipThatCannotLoadIsLoggedOnceAndStaysSilent) {
  const ScopedEnvironment dummyDriver("SDL_AUDIODRIVER", "dummy");
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything looks for it.
  std::ofstream(folder.path() / "broken.wav") << "not a sound";
  engine::MixerAudioOutput output(folder.path());
  if (!output.hasDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  const auto logFile = folder.path() / "log.txt";
  engine::Log::openFile(logFile);
  {
    const auto clip = output.loadClip("broken");
    ASSERT_NE(clip, nullptr) << "the file is there; what it holds shows when it plays";
    for (int i = 0; i < 3; ++i) output.playOneShot(*clip, 1);
  }
  // Closed before reading, so that the count below sees every line.
  engine::Log::closeFile();
  std::ifstream in(logFile);
  int failures = 0;
  for (std::string line; std::getline(in, line);) failures += line.find("did not load") != std::string::npos;
  EXPECT_EQ(failures, 1);
}

TEST_F(RenderAudioTest, TheDeviceMixesInTheClipsOwnFormat) {
  const ScopedEnvironment dummyDriver("SDL_AUDIODRIVER", "dummy");
  engine::MixerAudioOutput output(folder.path());
  if (!output.hasDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  ASSERT_NE(engine::MixerLibrary::get(), nullptr);
  // The expected values are those writeWav puts in the header: 22050 Hz, one channel, 16 bits.
  ASSERT_NE(engine::MixerLibrary::get()->querySpec(&rate, &format, &channels), 0);
  EXPECT_EQ(rate, 22050) << "a loaded clip is kept as the file's samples, not resampled";
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(format, AUDIO_S16SYS);
}

}  // namespace
