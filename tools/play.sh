#!/usr/bin/env bash
# Builds the game and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "play.sh: building the game (the first build takes a few minutes)..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target mahjong
echo "play.sh: starting the game; close its window or press Ctrl+C here to quit"
exec build/mahjong "$@"
