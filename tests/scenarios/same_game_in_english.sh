#!/usr/bin/env bash
# The whole game played in Japanese and in English: the same draws, pauses, sounds,
# pictures and scenes in the same order, and byte for byte the same save and ranking file;
# only the words differ, and the English transcript shows English.
#   same_game_in_english.sh REPLAY GAME_DIR
set -u
replay=$1 game=$2
here=$(cd "$(dirname "$0")" && pwd)
script=$here/playthrough/whole_game.txt
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $1"; exit 1; }
for lang in ja en; do
  mkdir -p "$tmp/$lang/dat"
  cp -r "$game/dat/." "$tmp/$lang/dat/"
  ln -s "$(cd "$game" && pwd)/cg" "$tmp/$lang/cg"
  ln -s "$(cd "$game" && pwd)/locale" "$tmp/$lang/locale"
  "$replay" --root "$tmp/$lang" --lang "$lang" "$script" > "$tmp/$lang.txt" ||
    fail "the game in $lang ended with status $?"
  # what the rules did, whatever the words
  grep -E '^(draw|pause|sound|music|show|clear|flash|story|refused|closed)( |$)' "$tmp/$lang.txt" \
    > "$tmp/$lang.rules"
done
cmp -s "$tmp/ja.rules" "$tmp/en.rules" || { diff "$tmp/ja.rules" "$tmp/en.rules" | head; fail "the rules went another way"; }
cmp -s "$tmp/ja/dat/my.dat" "$tmp/en/dat/my.dat" || fail "the saves differ"
for f in 投稿.txt; do
  if [ -e "$tmp/ja/$f" ] || [ -e "$tmp/en/$f" ]; then
    cmp -s "$tmp/ja/$f" "$tmp/en/$f" || fail "$f differs"
  fi
done
grep -q '^type You beat the enemy!$' "$tmp/en.txt" || fail "the English game does not speak English"
! grep -q '^type 敵をたおした!$' "$tmp/en.txt" || fail "a Japanese message in the English game"
echo "$(wc -l < "$tmp/ja.rules") steps of the rules alike; the save and the ranking file alike"
