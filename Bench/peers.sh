#!/usr/bin/env bash
# Measures the game beside the Mahjong solitaires found on this machine, in one run under Xvfb:
# exec to the first window, exec to a playable board, CPU over 20 s at rest on a board and on
# the first-run how-to-play card, resident memory and PSS. Installs nothing; a peer that is not
# on PATH is left out. Usage: bash Bench/peers.sh [path/to/mahjong]
set -uo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/mahjong}
rest_seconds=${REST_SECONDS:-20}
for tool in Xvfb xwininfo; do
  command -v "$tool" >/dev/null || { echo "peers: $tool is needed" >&2; exit 1; }
done
[ -x "$game" ] || { echo "peers: build the game first (bash tools/test.sh)" >&2; exit 1; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER

now_ms() { date +%s%3N; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
cpu_percent() {  # pid seconds
  local before after hz
  hz=$(getconf CLK_TCK)
  before=$(ticks "$1"); sleep "$2"; after=$(ticks "$1")
  awk -v d=$((after - before)) -v s="$2" -v hz="$hz" 'BEGIN { printf "%.2f", 100 * d / hz / s }'
}
rss_mb() { awk '/^Rss:/ {printf "%.1f", $2 / 1024}' "/proc/$1/smaps_rollup"; }
pss_mb() { awk '/^Pss:/ {printf "%.1f", $2 / 1024}' "/proc/$1/smaps_rollup"; }
wait_window() {  # title-pattern start-ms -> ms to the window, or "n/a"
  for _ in $(seq 1 2000); do
    if xwininfo -root -tree 2>/dev/null | grep -q "$1"; then echo $(($(now_ms) - $2)); return; fi
    sleep 0.005
  done
  echo n/a
}
wait_log() {  # file pattern start-ms
  for _ in $(seq 1 3000); do
    if grep -q "$2" "$1" 2>/dev/null; then echo $(($(now_ms) - $3)); return; fi
    sleep 0.005
  done
  echo n/a
}

rows=()
measure_game() {
  local data=$work/game start pid window board card rest rss pss
  mkdir -p "$data"
  start=$(now_ms)
  "$game" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  window=$(wait_window '"Mahjong"' "$start")
  board=$(wait_log "$data/mahjong.log" "handed over to play" "$start")
  sleep 2
  card=$(cpu_percent $pid "$rest_seconds")
  kill $pid; wait $pid 2>/dev/null
  # The second start has seen the how-to-play card and goes straight to the board.
  "$game" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep 4
  rest=$(cpu_percent $pid "$rest_seconds")
  rss=$(rss_mb $pid); pss=$(pss_mb $pid)
  kill $pid; wait $pid 2>/dev/null
  rows+=("mahjong|$rest|$card|$rss|$pss|$window|$board")
}
measure_peer() {  # name command title
  command -v "$2" >/dev/null || return
  local start pid window rest rss pss
  start=$(now_ms)
  HOME=$work/home-$1 "$2" >/dev/null 2>&1 &
  pid=$!
  window=$(wait_window "$3" "$start")
  sleep 4
  rest=$(cpu_percent $pid "$rest_seconds")
  rss=$(rss_mb $pid); pss=$(pss_mb $pid)
  kill $pid; wait $pid 2>/dev/null
  rows+=("$1|$rest|n/a|$rss|$pss|$window|$window")
}

measure_game
measure_peer "GNOME Mahjongg" gnome-mahjongg "Mahjongg"
measure_peer KMahjongg kmahjongg "KMahjongg"
measure_peer xmahjongg xmahjongg "xmahjongg"

echo "Measured $(date +%Y-%m-%d) under Xvfb 1280x1024, ${rest_seconds} s per CPU figure"
echo
echo "| program | CPU at rest on a board | CPU on the how-to-play card | resident MB | PSS MB | exec to first window ms | exec to playable board ms |"
echo "|---|---|---|---|---|---|---|"
for row in "${rows[@]}"; do echo "| ${row//|/ | } |"; done
ours=${rows[0]}
for row in "${rows[@]:1}"; do
  IFS='|' read -r name rest _ rss _ window _ <<<"$row"
  IFS='|' read -r _ orest _ orss _ owindow _ <<<"$ours"
  awk -v n="$name" -v r="$rest" -v or="$orest" -v m="$rss" -v om="$orss" -v w="$window" -v ow="$owindow" 'BEGIN {
    printf "mahjong / %s: CPU %s, memory %.2f, first window %s\n", n, (r > 0 ? sprintf("%.2f", or / r) : "n/a"), om / m, (w > 0 ? sprintf("%.2f", ow / w) : "n/a") }'
done
