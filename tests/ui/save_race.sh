#!/usr/bin/env bash
# Two replay drivers and the window saving on one game folder at the same moment, round
# after round: my.dat is whole after every round, no round's save is lost (each is found at
# my.dat, my.dat.bak or my.dat.other*), every file kept aside was told, and no temporary
# file is left. The drivers also race alone, many rounds more.
#   save_race.sh GAME_DIR [WINDOW_ROUNDS] [DRIVER_ROUNDS]
set -u
game=$1 window_rounds=${2:-10} driver_rounds=${3:-60}
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy SOLBERION_ZOOM=1
export XDG_RUNTIME_DIR="$base/run" HOME="$base/home"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir "$base/home"
dir="$base/game"
mkdir "$dir"
cp -r "$game/." "$dir/"
dat="$dir/dat"
fail() { echo "FAILED (round $round): $1"; ls -l "$dat" | grep my.dat; exit 1; }

# the gold line (line 9) of a save
gold_of() { sed -n '9p' "$1" | tr -d '\r'; }

driver() {  # driver GOLD: a game that sets its gold and closes (saves)
  printf 'start\ncontinue\nset gold %s\nclose\n' "$1" >"$base/script$1"
  "$dir/solberion-replay" --root "$dir" "$base/script$1" >"$base/out$1" 2>&1
}

window_start() {
  # recording, the window says so once start-up has read the save: only then is it ready
  # (its signal handlers come earlier, before the save is read, and a busy machine can
  # keep it there while the drivers save)
  rm -f "$base/rec.txt"
  "$dir/solberion" --record "$base/rec.txt" >"$base/window.out" 2>&1 &
  win=$!
  local i
  for i in $(seq 1 2400); do
    grep -q '記録しています' "$base/window.out" 2>/dev/null && break
    kill -0 "$win" 2>/dev/null || break
    sleep 0.05
  done
  grep -q '記録しています' "$base/window.out" || { cat "$base/window.out"; fail "the window never started"; }
}

told=0 kept=0 saves=0
check_round() {  # check_round GOLD...: every save of the round is kept, my.dat is whole
  local g f found lines
  lines=$(tr -cd '\n' <"$dat/my.dat" | wc -c)
  [ "$lines" -eq 1104 ] || fail "my.dat holds $lines lines"
  for g in "$@"; do
    grep -q '^closed$' "$base/out$g" || { cat "$base/out$g"; fail "driver $g did not close"; }
    found=0
    for f in "$dat"/my.dat "$dat"/my.dat.bak "$dat"/my.dat.other*; do
      [ -f "$f" ] && [ "$(gold_of "$f")" = "$g" ] && found=1
    done
    [ "$found" -eq 1 ] || fail "the save with gold $g was lost"
    saves=$((saves + 1))
  done
  local t o
  t=$(cat "$base"/out* 2>/dev/null | grep -c 'ほかのゲームが dat/my.dat に保存していました')
  o=$(ls "$dat" | grep -c '^my\.dat\.other')
  # the window tells in its own box, at most once a round
  [ "$o" -ge "$t" ] && [ "$o" -le $((t + ${window:-0})) ] ||
    fail "$o saves kept aside, $t told by the drivers"
  told=$((told + t))
  kept=$((kept + o))
  [ -z "$(ls "$dat" | grep -e '\.new-' -e '\.old-')" ] || fail "a temporary file was left"
  rm -f "$dat"/my.dat.other* "$base"/out*
}

round=0
window=1
for round in $(seq 1 "$window_rounds"); do
  window_start
  a=$((round * 10 + 1)) b=$((round * 10 + 2))
  driver "$a" &
  da=$!
  driver "$b" &
  db=$!
  sleep "0.0$((RANDOM % 10))"
  kill -TERM "$win"
  wait "$da" "$db"
  for i in $(seq 1 300); do kill -0 "$win" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$win" 2>/dev/null
  wait "$win"
  status=$?
  [ "$status" -eq 0 ] || { cat "$base/window.out"; fail "the window ended with $status"; }
  check_round "$a" "$b"
done
window=0
for round in $(seq 1 "$driver_rounds"); do
  a=$((100000 + round * 10 + 1)) b=$((100000 + round * 10 + 2))
  driver "$a" &
  da=$!
  driver "$b" &
  db=$!
  wait "$da" "$db"
  check_round "$a" "$b"
done
echo "race: $window_rounds rounds with the window, $driver_rounds without; $saves driver saves," \
  "none lost; $kept kept aside, $told told by the drivers"
