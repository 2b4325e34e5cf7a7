#!/usr/bin/env bash
# The real game stopped by SIGTERM (a logout): at the title it writes back the save it read
# and ends; with a start-up box open (no save yet: the new-game notice) the box closes and
# the new game is saved. Never killed by the signal itself, nor by a closed standard error
# (SIGPIPE is ignored).
#   stop_signal.sh GAME_DIR
set -u
game=$1
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$base/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# Starts the game in $1 (its standard error a pipe nobody reads when $2 is "closed-pipe"),
# waits until it listens for SIGTERM and a little more, stops it.
stop_game() {
  if [ "${2:-}" = closed-pipe ]; then
    python3 -c 'import os, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # as a shell leaves it, not as Python does
r, w = os.pipe()
os.close(r)
os.dup2(w, 2)
os.execv(sys.argv[1], sys.argv[1:])' "$1/solberion" >"$base/out" &
  else
    "$1/solberion" >"$base/out" 2>&1 &
  fi
  local pid=$! i
  for i in $(seq 1 300); do
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    [ -n "$mask" ] && (( (16#$mask >> 14) & 1 )) && break
    sleep 0.1
  done
  sleep 2
  kill -TERM "$pid"
  for i in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
}
fail() { echo "FAILED: $1"; cat "$base/out"; exit 1; }

mkdir "$base/a"
cp -r "$game/." "$base/a/"
[ -f "$base/a/dat/my.dat" ] || fail "the built game has no save"
cp "$base/a/dat/my.dat" "$base/before.dat"
stop_game "$base/a"
status=$?
[ "$status" -eq 0 ] || fail "at the title: exit status $status"
cmp -s "$base/a/dat/my.dat" "$base/before.dat" || fail "at the title: the save changed"

mkdir "$base/b"
cp -r "$game/." "$base/b/"
rm -f "$base/b/dat/my.dat"
stop_game "$base/b"
status=$?
[ "$status" -eq 0 ] || fail "with the start-up box open: exit status $status"
[ -f "$base/b/dat/my.dat" ] || fail "with the start-up box open: nothing was saved"
mkdir "$base/c"
cp -r "$game/." "$base/c/"
rm -f "$base/c/dat/my.dat"
stop_game "$base/c" closed-pipe
status=$?
[ "$status" -eq 0 ] || fail "with standard error closed: exit status $status (SIGPIPE is 141)"
[ -f "$base/c/dat/my.dat" ] || fail "with standard error closed: nothing was saved"
echo "stopped cleanly three times, the save written each time"
