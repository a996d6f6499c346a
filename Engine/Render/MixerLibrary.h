#pragma once

#include <SDL_mixer.h>

namespace engine {

// SDL_mixer, loaded with the first sound rather than with the program: with what it brings (its
// synthesizer, its codecs, JACK) it costs some milliseconds before the first window.
struct MixerLibrary {
  // The library, loaded once for the whole process; null (logged) when it cannot be loaded.
  static const MixerLibrary* get();

  int (*openAudio)(int, Uint16, int, int);
  int (*querySpec)(int*, Uint16*, int*);
  void (*closeAudio)();
  int (*allocateChannels)(int);
  Mix_Chunk* (*loadWavRw)(SDL_RWops*, int);
  void (*freeChunk)(Mix_Chunk*);
  int (*playChannelTimed)(int, Mix_Chunk*, int, int);
  int (*volume)(int, int);
  int (*playing)(int);
  int (*haltChannel)(int);
};

}  // namespace engine
