#!/usr/bin/env bash
# Idle CPU where the game waits on the player with a timer of its own or none: at the title
# (Timer2 animates every 5 ms) beside a floor window whose one 5 ms timer draws and paints
# an image of the title's size, and in a story scene waiting for OK (no timer runs) beside
# the floor with no timer at all. A sibling of launch.sh; not a test: it prints figures.
#
#   bench/idle_scenes.sh [BUILD_DIR]      (default: build; needs the game, the floor and
#                                          tests/ui/ui_game_folder built there)
# Environment: IDLE_RUNS (default 5), IDLE_S (default 10), SCENE (default 1), and those of
#   bench/common.sh (PLATFORM, SCREEN, SDL_AUDIODRIVER).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
IDLE_RUNS=${IDLE_RUNS:-5}
IDLE_S=${IDLE_S:-10}
SCENE=${SCENE:-1}

source bench/common.sh

"$folder_tool" "$BUILD/game" "$work/game" >/dev/null
cp "$game_exe" "$work/game/"
tune="$work/game/dat/mar00.mid"
export SOLBERION_ZOOM=1
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
open_display

# One idle run of "$@" with the environment given before it: prints CPU_PERCENT.
idle_once() {
  local pid
  "$@" >"$work/idle.out" 2>/dev/null &
  pid=$!
  for _ in $(seq 200); do grep -q title-painted "$work/idle.out" && break; sleep 0.05; done
  sleep 3  # the scene's zoom and first line, or the title's first ticks
  cpu_percent "$pid" "$IDLE_S"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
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
