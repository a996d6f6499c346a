#!/usr/bin/env bash
# Rebuilds every sprite and sound in Assets/ from the generators beside this script.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-assets"
mkdir -p "$build" "$root/Assets/Sprites" "$root/Assets/Sounds"
g++ -std=c++20 -O2 -Wall -Wextra "$root"/tools/assets/*.cpp \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image) -o "$build/make_sprites"
"$build/make_sprites" "$root/Assets/Sprites"
python3 "$root/tools/assets/make_sounds.py" "$root/Assets/Sounds"
