#!/usr/bin/env bash
# The game unpacked into a folder whose name is not UTF-8 (a Japanese archive unpacked
# without conversion) finds every file and paints its title.
#   odd_folder.sh GAME_DIR
set -u
game=$1
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
odd="$base/$(printf '\x83\x5c\x83\x8b\x83\x78\x83\x8a\x83\x49\x83\x93')"
mkdir -p "$odd"
cp -r "$game/." "$odd/"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy SOLBERION_BENCH_EXIT=1 SOLBERION_ZOOM=1
export XDG_RUNTIME_DIR="$base/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
out=$(cd / && timeout 30 "$odd/solberion" 2>"$base/err")
status=$?
if [ "$status" -ne 0 ] || ! grep -q '^title-painted ' <<<"$out"; then
  echo "FAILED: exit status $status, output: $out"
  cat "$base/err"
  exit 1
fi
echo "title painted from a folder named in CP932"
