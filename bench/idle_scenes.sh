#!/usr/bin/env bash
# Idle CPU where the game waits on the player with a timer of its own or none: at the title
# (Timer2 animates every 5 ms) beside a floor window whose one 5 ms timer draws and paints
# an image of the title's size, and in a story scene waiting for OK (no timer runs) beside
# the floor with no timer at all. A sibling of launch.sh; not a test: it prints figures.
#
#   bench/idle_scenes.sh [BUILD_DIR]      (default: build; needs the game, the floor and
#                                          tests/ui/ui_game_folder built there)
# Environment: IDLE_RUNS (default 5), IDLE_S (default 10), SCENE (default 1),
#   PLATFORM=xvfb (default) or offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
IDLE_RUNS=${IDLE_RUNS:-5}
IDLE_S=${IDLE_S:-10}
SCENE=${SCENE:-1}
PLATFORM=${PLATFORM:-xvfb}

game_exe="$BUILD/game/solberion"
floor_exe="$BUILD/bench/solberion-bench-floor"
folder_tool="$BUILD/tests/ui/ui_game_folder"
for f in "$game_exe" "$floor_exe" "$folder_tool"; do
  [ -x "$f" ] || { echo "missing $f: build first (cmake --build $BUILD)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/solberion-bench-XXXXXX)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$folder_tool" "$BUILD/game" "$work/game" >/dev/null
cp "$game_exe" "$work/game/"
tune="$work/game/dat/mar00.mid"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SOLBERION_ZOOM=1
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$work/xdg"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
if [ "$PLATFORM" = offscreen ]; then
  export QT_QPA_PLATFORM=offscreen
  where="Qt offscreen platform"
else
  n=97
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  export DISPLAY=":$n" QT_QPA_PLATFORM=xcb
  where="Xvfb :$n (xcb)"
fi

median() { sort -n | awk '{a[NR] = $1} END {if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# One idle run of "$@" with the environment given before it: prints CPU_PERCENT.
idle_once() {
  local pid a b
  "$@" >"$work/idle.out" 2>/dev/null &
  pid=$!
  for _ in $(seq 200); do grep -q title-painted "$work/idle.out" && break; sleep 0.05; done
  sleep 3  # the scene's zoom and first line, or the title's first ticks
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$IDLE_S"
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v d=$((b - a)) -v hz="$(getconf CLK_TCK)" -v s="$IDLE_S" 'BEGIN {printf "%.2f\n", 100 * d / hz / s}'
}

for f in g_title f_title g_story f_story f_tune; do : >"$work/$f"; done
for _ in $(seq "$IDLE_RUNS"); do
  SOLBERION_BENCH_TITLE=1 idle_once "$work/game/solberion" >>"$work/g_title"
  FLOOR_TITLE=1 idle_once "$floor_exe" "$tune" >>"$work/f_title"
  SOLBERION_BENCH_STORY="$SCENE" idle_once "$work/game/solberion" >>"$work/g_story"
  SOLBERION_BENCH_CONTINUE=1 idle_once "$floor_exe" "$tune" >>"$work/f_story"
  FLOOR_TUNE=1 idle_once "$floor_exe" "$work/game/dat/yoru.mid" >>"$work/f_tune"
done
echo "platform: $where; audio: SDL_AUDIODRIVER=$SDL_AUDIODRIVER; zoom 1; ${IDLE_S}s idle, median of $IDLE_RUNS"
printf '%-44s %8s %8s\n' "idle CPU (% of a core)" game floor
printf '%-44s %8s %8s\n' "at the title (floor: one 5 ms timer painting)" \
  "$(median <"$work/g_title")" "$(median <"$work/f_title")"
printf '%-44s %8s %8s\n' "scene $SCENE waiting for OK (floor: no timer)" \
  "$(median <"$work/g_story")" "$(median <"$work/f_story")"
printf '%-44s %8s %8s\n' "  the floor, no timer, playing the scene's tune" "" "$(median <"$work/f_tune")"
