#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time on
# its seed corpus (Fuzz/corpus/<target>/). A crash leaves its input in build-fuzz/artifacts/
# and fails the run. Usage: tools/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
targets=(FuzzJsonGetters FuzzQuizBank FuzzBoardDescription FuzzBackendRequest FuzzGameReply)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
jobs=${FUZZ_BUILD_JOBS:-$(nproc)}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMAHJONG_FUZZ=ON -DMAHJONG_TESTS=OFF -DMAHJONG_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"
mkdir -p build-fuzz/artifacts
for target in "${targets[@]}"; do
  # New inputs go to a scratch folder; the committed corpus is only read.
  scratch=build-fuzz/corpus/$target
  mkdir -p "$scratch"
  log=build-fuzz/artifacts/$target.log
  if ! build-fuzz/Fuzz/$target -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/$target- \
    "$scratch" "Fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$target failed; its input is in build-fuzz/artifacts/"
    exit 1
  fi
  echo "$target: $(grep -m1 -E '^#[0-9]+[[:space:]]+DONE' "$log")"
done
