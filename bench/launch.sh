#!/usr/bin/env bash
# The window's launch, memory and idle CPU, each beside the floor (an empty Qt 6 window that
# opens SDL2_mixer and plays one tune with the same soundfont). Not a test: it prints figures.
#
#   bench/launch.sh [BUILD_DIR]        (default: build; needs the game, the floor and
#                                       tests/ui/ui_game_folder built there)
# Environment: RUNS (launch runs, default 9), IDLE_RUNS (default 5), IDLE_S (default 10),
#   PLATFORM=xvfb (default: a real X server of our own) or offscreen, ZOOM (the game's zoom,
#   default 1), SCREEN (the X server's screen, default 1024x768x24; 3x needs 2560x1440x24),
#   GAME_LANG (the game's language, ja by default, or en).
#
# Launch: from just before exec to the moment the title is first painted (the programs
#   print it and quit when SOLBERION_BENCH_EXIT=1). Memory: peak RSS of that run.
# Idle: CPU time over IDLE_S seconds in play (SOLBERION_BENCH_CONTINUE=1 presses CONTINUE
#   after the first paint), against the floor with one 10 ms timer; peak RSS at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
RUNS=${RUNS:-9}
IDLE_RUNS=${IDLE_RUNS:-5}
IDLE_S=${IDLE_S:-10}
export SOLBERION_ZOOM=${ZOOM:-1}

source bench/common.sh

# A game folder of its own (closing would write its save), with the executable beside it.
tables=$("$folder_tool" "$BUILD/game" "$work/game")
cp "$game_exe" "$work/game/"
[ -d "$BUILD/game/locale" ] && cp -r "$BUILD/game/locale" "$work/game/"
GAME_LANG=${GAME_LANG:-ja}
# a folder without a save would stop at the box that says so: start from the test save
[ -f "$work/game/dat/my.dat" ] || cp tests/data/golden_my.dat "$work/game/dat/my.dat"
tune="$work/game/dat/mar00.mid"
if [ ! -f "$tune" ]; then
  # no title tune built yet: a short one, so both programs load the soundfont and play
  printf '%b' 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0MTrk\x00\x00\x00\x1c' \
    '\x00\xc0\x00\x00\x90\x3c\x60\x83\x60\x80\x3c\x00\x00\x90\x40\x60\x83\x60\x80\x40\x00' \
    '\x00\x90\x43\x60\x00\xff\x2f\x00' > "$tune"
  tune_note="(a short stand-in tune)"
else
  tune_note="(the game's mar00.mid)"
fi

open_display

# One launch: prints "MICROSECONDS PEAK_RSS_KB".
launch_once() {
  local t0 out t1
  t0=$(date +%s%N)
  out=$(SOLBERION_BENCH_EXIT=1 /usr/bin/time -f '%M' -o "$work/rss" "$@" 2>/dev/null)
  t1=$(awk '/^title-painted/ {print $2}' <<<"$out")
  [ -n "$t1" ] || { echo "no title-painted line from $1" >&2; exit 1; }
  echo "$(( (t1 - t0) / 1000 )) $(cat "$work/rss")"
}

# One idle run: prints "CPU_PERCENT PEAK_RSS_KB".
idle_once() {
  local pid cpu hwm
  SOLBERION_BENCH_CONTINUE=1 FLOOR_TIMER=${FLOOR_TIMER:-1} "$@" >"$work/idle.out" 2>/dev/null &
  pid=$!
  for _ in $(seq 200); do grep -q title-painted "$work/idle.out" && break; sleep 0.05; done
  sleep 2  # CONTINUE runs, the refresh settles
  cpu=$(cpu_percent "$pid" "$IDLE_S")
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$cpu $hwm"
}

echo "language: $GAME_LANG; platform: $where, zoom ${SOLBERION_ZOOM}x; audio: SDL_AUDIODRIVER=$SDL_AUDIODRIVER; tables: $tables; tune $tune_note"
launch_once "$work/game/solberion" --lang "$GAME_LANG" >/dev/null   # warm the caches once for each
launch_once "$floor_exe" "$tune" >/dev/null
: >"$work/g_launch"
: >"$work/f_launch"
for _ in $(seq "$RUNS"); do
  launch_once "$work/game/solberion" --lang "$GAME_LANG" >>"$work/g_launch"
  launch_once "$floor_exe" "$tune" >>"$work/f_launch"
done
g_ms=$(awk '{print $1 / 1000}' "$work/g_launch" | median)
f_ms=$(awk '{print $1 / 1000}' "$work/f_launch" | median)
g_rss=$(awk '{print $2 / 1024}' "$work/g_launch" | median)
f_rss=$(awk '{print $2 / 1024}' "$work/f_launch" | median)

: >"$work/g_idle"
: >"$work/f_idle"
: >"$work/n_idle"
for _ in $(seq "$IDLE_RUNS"); do
  idle_once "$work/game/solberion" --lang "$GAME_LANG" >>"$work/g_idle"
  idle_once "$floor_exe" "$tune" >>"$work/f_idle"
  FLOOR_TIMER=0 idle_once "$floor_exe" "$tune" >>"$work/n_idle"
done
n_cpu=$(awk '{print $1}' "$work/n_idle" | median)
g_cpu=$(awk '{print $1}' "$work/g_idle" | median)
f_cpu=$(awk '{print $1}' "$work/f_idle" | median)
g_hwm=$(awk '{print $2 / 1024}' "$work/g_idle" | median)
f_hwm=$(awk '{print $2 / 1024}' "$work/f_idle" | median)

printf '%-34s %10s %10s %8s  %s\n' "median of runs" game floor ratio target
printf '%-34s %10.1f %10.1f %8.2f  %s\n' "launch to title painted (ms, $RUNS)" "$g_ms" "$f_ms" \
  "$(awk -v a="$g_ms" -v b="$f_ms" 'BEGIN {print a / b}')" "<= 1.30"
printf '%-34s %10.2f %10.2f %8.3f  %s\n' "peak RSS at launch (MB)" "$g_rss" "$f_rss" \
  "$(awk -v a="$g_rss" -v b="$f_rss" 'BEGIN {print a / b}')" "<= 1.25"
printf '%-34s %10.2f %10.2f %8s  %s\n' "idle CPU in play, ${IDLE_S}s (%, $IDLE_RUNS)" "$g_cpu" "$f_cpu" "-" \
  "<= floor (10 ms timer)"
printf '%-34s %10s %10.2f\n' "  the floor with no timer at all" "" "$n_cpu"
printf '%-34s %10.2f %10.2f %8.3f\n' "peak RSS after idle (MB)" "$g_hwm" "$f_hwm" \
  "$(awk -v a="$g_hwm" -v b="$f_hwm" 'BEGIN {print a / b}')"
