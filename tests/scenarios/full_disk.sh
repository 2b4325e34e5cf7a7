#!/usr/bin/env bash
# A full disk, as a file-size limit gives it: the replay driver's close cannot write the
# save, says why, never says the save was done, and the old save stays byte for byte.
#   full_disk.sh REPLAY GAME_DIR
set -u
replay=$1 game=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/dat"
cp -r "$game/dat/." "$tmp/dat/"
ln -s "$(cd "$game" && pwd)/cg" "$tmp/cg"
cp "$tmp/dat/my.dat" "$tmp/before.dat"
printf 'start\ncontinue\nset gold 12345\nclose\n' > "$tmp/script.txt"
# 1 KB: the save is some 3 KB and more; the transcript goes to a pipe, past the limit
(ulimit -f 1; "$replay" --root "$tmp" "$tmp/script.txt") | cat > "$tmp/transcript.txt"
status=${PIPESTATUS[0]}
cat "$tmp/transcript.txt"
fail() { echo "FAILED: $1"; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status (a file-size signal kills with 153)"
grep -q '^error dat/my.dat に保存できませんでした: ファイルの大きさの上限を超えます' "$tmp/transcript.txt" ||
  fail "no reason given"
! grep -q 'オートセーブ完了' "$tmp/transcript.txt" || fail "the save was called done"
cmp -s "$tmp/dat/my.dat" "$tmp/before.dat" || fail "the old save changed"
[ -z "$(ls "$tmp/dat" | grep -e "^my.dat.new" -e "\.old-")" ] || fail "a half-written my.dat.new was left"
echo "the old save is intact"
