// Draws every sprite of the game into one folder: tile body and faces, icons, logos, table
// backgrounds, buttons, panels, particles and widgets. The output is the same on every run.
//
//   make_sprites OUT_DIR

#include "SpriteKit.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL or SDL_ttf failed to start: %s\n", SDL_GetError());
        return 1;
    }
    art::Output out(argv[1]);
    art::makeTileSprites(out);
    art::makeIconSprites(out);
    art::makeScreenSprites(out);
    TTF_Quit();
    SDL_Quit();
    return out.failures() == 0 ? 0 : 1;
}
