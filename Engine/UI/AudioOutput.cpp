/*
 * Looks the sound device up in the running engine, giving null when none runs.
 */
#include "Engine/UI/AudioOutput.h"

#include "Engine/Core/Engine.h"

namespace engine {

AudioOutput* AudioOutput::current() {
  return Engine::running() ? Engine::current().findPlatform<AudioOutput>() : nullptr;
}

}  // namespace engine
