#!/usr/bin/env bash
# `solberion --record ""` is refused with a message, never a game that records nothing.
#   record_args.sh GAME_DIR
set -u
game=$1
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy SOLBERION_BENCH_EXIT=1 SOLBERION_ZOOM=1
export XDG_RUNTIME_DIR="$base/run" HOME="$base/home"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir "$base/g" && cp -r "$game/." "$base/g/"
(cd / && timeout 30 "$base/g/solberion" --record "" >"$base/out" 2>"$base/err")
status=$?
[ "$status" -eq 2 ] || { cat "$base/out" "$base/err"; echo "FAILED: exit status $status, expected 2"; exit 1; }
grep -q 'cannot record: 記録するファイルの名前がありません' "$base/err" ||
  { cat "$base/err"; echo "FAILED: no message"; exit 1; }
echo "an empty recording name is refused"
