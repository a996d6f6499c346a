#!/usr/bin/env bash
# Measures the game beside the Mahjong solitaires found on this machine, in one run under Xvfb:
# exec to the first window, exec to a playable board, CPU over 20 s at rest on a board (the
# hint pulsing) and on the first-run how-to-play card, CPU on a board with nothing moving,
# resident memory and PSS. Installs nothing; a peer that is not on PATH is left out.
# The first start shows the how-to-play card, which holds the hand-over to play, so the board
# figures come from a second start on the same data folder. The "nothing moving" figure comes
# from a third start with the hint switched off in the folder's stored settings, taken once the
# board's first ads have loaded and the prize wheel's icon has spun for attention.
# Usage: bash Bench/peers.sh [path/to/mahjong]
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
# Starts a program and sets pid to its process, start to the ms of its exec and window to the ms
# from then to its first window being mapped, as the X server itself tells (asking for the
# window list over and over would slow the very start it measures); "n/a" after 10 s.
start_timed() {  # command...
  local ready=$work/map-ready mapped=$work/map-time waiter
  rm -f "$ready" "$mapped"
  timeout 10 python3 - "$ready" "$mapped" <<'PYTHON' &
import ctypes, sys, time
xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
substructure_notify, map_notify = 1 << 19, 19
display = xlib.XOpenDisplay(None)
xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), substructure_notify)
xlib.XSync(display, 0)
open(sys.argv[1], "w").close()
event = ctypes.create_string_buffer(192)
while True:
    xlib.XNextEvent(display, event)
    if ctypes.c_int.from_buffer(event).value == map_notify:
        break
open(sys.argv[2], "w").write(str(int(time.time() * 1000)))
PYTHON
  waiter=$!
  while [ ! -e "$ready" ] && kill -0 $waiter 2>/dev/null; do sleep 0.005; done
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  wait $waiter
  if [ -s "$mapped" ]; then window=$(($(cat "$mapped") - start)); else window=n/a; fi
}
wait_log() {  # file pattern start-ms [lines-already-there]
  for _ in $(seq 1 3000); do
    if tail -n +$((${4:-0} + 1)) "$1" 2>/dev/null | grep -q "$2"; then echo $(($(now_ms) - $3)); return; fi
    sleep 0.005
  done
  echo n/a
}

# Presses the how-to-play card's button ("Let's play", at 270,705 of the 540x960 canvas,
# letterboxed into the window) with a fake pointer click through the XTest extension.
close_card() {
  local geometry
  geometry=$(xwininfo -name Mahjong | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {s = (w / 540 < h / 960) ? w / 540 : h / 960;
    printf "%d %d", x + w / 2, y + h / 2 + (705 - 480) * s}')
  python3 - $geometry <<'PYTHON'
import ctypes, sys
x, y = int(sys.argv[1]), int(sys.argv[2])
xlib, xtest = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(xlib.XOpenDisplay(None))
xtest.XTestFakeMotionEvent(display, -1, x, y, 0)
xtest.XTestFakeButtonEvent(display, 1, 1, 0)
xtest.XTestFakeButtonEvent(display, 1, 0, 30)
xlib.XFlush(display)
xlib.XCloseDisplay(display)
PYTHON
}

# The prize wheel's icon spins for 2.5 s once the first rewarded ad has loaded, then again 25 s
# after each spin; the rest figures start after that first spin, and at least the given seconds
# after the hand-over to play.
after_wheel_spin() {  # log lines-already-there seconds
  local handed_over rest
  handed_over=$(now_ms)
  wait_log "$1" "AD LOADED: mahjong-android-rewarded" "$handed_over" "$2" >/dev/null
  sleep 3
  rest=$(awk -v s="$3" -v d=$(($(now_ms) - handed_over)) 'BEGIN { printf "%.3f", (s * 1000 > d) ? (s * 1000 - d) / 1000 : 0 }')
  sleep "$rest"
}

# Stores the player's setting "hint after 0 seconds", which switches the hint off.
hint_off() {
  python3 - "$1" <<'PYTHON'
import sqlite3, sys
store = sqlite3.connect(sys.argv[1])
store.execute("INSERT OR REPLACE INTO entries (key, value) VALUES ('hintTime', 0)")
store.commit()
PYTHON
}

rows=()
measure_game() {
  local data=$work/game log board card still rest rss pss seen
  mkdir -p "$data"
  log=$data/mahjong.log
  start_timed "$game" --data-dir "$data"
  wait_log "$log" "start-up: initialise game" "$start" >/dev/null
  sleep 2
  card=$(cpu_percent $pid "$rest_seconds")
  close_card
  wait_log "$log" "start-up: handed over to play" "$start" >/dev/null
  kill $pid; wait $pid 2>/dev/null
  seen=$(wc -l <"$log" 2>/dev/null || echo 0)
  start=$(now_ms)
  "$game" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  # Only the log is watched: asking the X server for its windows meanwhile would slow the start.
  board=$(wait_log "$log" "start-up: handed over to play" "$start" "$seen")
  # The first seconds on the board still load ads and compose the tiles; the hint starts 7 s in.
  after_wheel_spin "$log" "$seen" 7.5
  rest=$(cpu_percent $pid "$rest_seconds")
  rss=$(rss_mb $pid); pss=$(pss_mb $pid)
  kill $pid; wait $pid 2>/dev/null
  hint_off "$data/prefs.sqlite"
  seen=$(wc -l <"$log" 2>/dev/null || echo 0)
  start=$(now_ms)
  "$game" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  wait_log "$log" "start-up: handed over to play" "$start" "$seen" >/dev/null
  after_wheel_spin "$log" "$seen" 0
  still=$(cpu_percent $pid "$rest_seconds")
  kill $pid; wait $pid 2>/dev/null
  rows+=("mahjong|$rest|$still|$card|$rss|$pss|$window|$board")
}
measure_peer() {  # name command
  command -v "$2" >/dev/null || return
  local rest rss pss
  start_timed env HOME="$work/home-$1" "$2"
  sleep 4
  rest=$(cpu_percent $pid "$rest_seconds")
  rss=$(rss_mb $pid); pss=$(pss_mb $pid)
  kill $pid; wait $pid 2>/dev/null
  rows+=("$1|$rest|$rest|n/a|$rss|$pss|$window|$window")
}

measure_game
measure_peer "GNOME Mahjongg" gnome-mahjongg
measure_peer KMahjongg kmahjongg
measure_peer xmahjongg xmahjongg

echo "Measured $(date +%Y-%m-%d) under Xvfb 1280x1024, ${rest_seconds} s per CPU figure"
echo
echo "| program | CPU % on a board, hint pulsing | CPU % on a board, nothing moving | CPU % on the how-to-play card | resident MB | PSS MB | exec to first window ms | exec to playable board ms |"
echo "|---|---|---|---|---|---|---|---|"
for row in "${rows[@]}"; do echo "| ${row//|/ | } |"; done
ours=${rows[0]}
for row in "${rows[@]:1}"; do
  IFS='|' read -r name rest _ _ rss _ window _ <<<"$row"
  IFS='|' read -r _ orest _ _ orss _ owindow _ <<<"$ours"
  awk -v n="$name" -v r="$rest" -v or="$orest" -v m="$rss" -v om="$orss" -v w="$window" -v ow="$owindow" 'BEGIN {
    printf "mahjong / %s: CPU %s, memory %.2f, first window %s\n", n, (r > 0 ? sprintf("%.2f", or / r) : "n/a"), om / m, (w > 0 ? sprintf("%.2f", ow / w) : "n/a") }'
done
