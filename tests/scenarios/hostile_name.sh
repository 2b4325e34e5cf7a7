#!/usr/bin/env bash
# A recording with a hostile name: `set player_name` of a text the save could not carry back
# (a CR, a Ctrl-Z, a character CP932 has no code for) is a script error and writes nothing;
# an LF or a TAB is allowed, and the next start reads the very name back.
#   hostile_name.sh REPLAY GAME_DIR
set -u
replay=$1 game=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $1"; exit 1; }
n=0
# case: the name as the script writes it | refused (1) or carried (0)
while IFS='|' read -r name refused; do
  n=$((n + 1))
  rm -rf "$tmp/g" && mkdir -p "$tmp/g/dat"
  cp -r "$game/dat/." "$tmp/g/dat/"
  ln -s "$(cd "$game" && pwd)/cg" "$tmp/g/cg"
  cp "$tmp/g/dat/my.dat" "$tmp/before.dat"
  printf 'start\nset player_name "%s"\ncontinue\nclose\n' "$name" >"$tmp/set.txt"
  "$replay" --root "$tmp/g" "$tmp/set.txt" >"$tmp/out.txt" 2>/dev/null
  status=$?
  if [ "$refused" -eq 1 ]; then
    [ "$status" -eq 2 ] || fail "case $n: exit status $status, expected 2"
    grep -q '^script error at line 2: player_name cannot hold .*: the save could not carry it back$' \
      "$tmp/out.txt" || { cat "$tmp/out.txt"; fail "case $n: no script error"; }
    cmp -s "$tmp/g/dat/my.dat" "$tmp/before.dat" || fail "case $n: the save changed"
  else
    [ "$status" -eq 0 ] || { cat "$tmp/out.txt"; fail "case $n: exit status $status"; }
    printf 'start\nexpect player_name "%s"\n' "$name" >"$tmp/check.txt"
    "$replay" --root "$tmp/g" "$tmp/check.txt" >"$tmp/out.txt" 2>/dev/null ||
      { cat "$tmp/out.txt"; fail "case $n: the name did not come back"; }
  fi
done <<CASES
ダイ\rチ|1
ダイ$(printf '\032')チ|1
다이치|1
勇者$(printf '\360\237\230\200')|1
ダイ\nチ|0
ダイ$(printf '\t')チ|0
①Ⅹ ﾈｸﾛ|0
CASES
echo "$n names: the refused ones refused, the others carried back"
