#!/usr/bin/env bash
# The .deb as a player gets it: made by cpack, its libraries found by dpkg-shlibdeps, its
# desktop entry and metainfo valid, unpacked into a root of its own with the data made
# read-only; the game started there paints its title and keeps its save under the player's
# own XDG_DATA_HOME, and nothing is ever written into the data folder.
#   deb.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" \
  -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail cpack; }
deb=$(ls "$work"/pkg/*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no library dependencies: $(dpkg-deb -f "$deb" Depends)"
root="$work/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
desktop-file-validate "$share/applications/org.solberion.Solberion.desktop"
appstreamcli validate --no-net "$share/metainfo/org.solberion.Solberion.metainfo.xml" >/dev/null
for s in 16 32 48 64 128 256; do
  file "$share/icons/hicolor/${s}x$s/apps/solberion.png" | grep -q "$s x $s" || fail "icon $s"
done
[ -s "$share/man/man6/solberion.6.gz" ] && [ -s "$share/man/man6/solberion-replay.6.gz" ] || fail "no man page"
[ -f "$share/solberion/dat/item.dat" ] && [ -f "$share/solberion/cg/title_a.bmp" ] || fail "no content"

data="$share/solberion"
chmod -R a-w "$data"
listing() { (cd "$data" && find . -printf '%p %s %T@ %m\n' | sort); }
before=$(listing)

export XDG_DATA_HOME="$work/xdg" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
mkdir -m 0700 "$XDG_RUNTIME_DIR"
save="$XDG_DATA_HOME/solberion/my.dat"

out=$(cd / && SOLBERION_BENCH_EXIT=1 timeout 60 "$root/usr/games/solberion" 2>"$work/err") ||
  { cat "$work/err"; fail "the game did not start"; }
grep -q '^title-painted ' <<<"$out" || fail "no title painted: $out"
[ "$(grep -c 'セーブファイル' "$work/err")" -eq 1 ] || { cat "$work/err"; fail "where the save is, said once"; }
grep -qF "セーブファイル: $save" "$work/err" || { cat "$work/err"; fail "the save is not said"; }
cmp -s "$save" "$data/dat/my.dat" || fail "the first start made no starting save"

# A few metres played by the replay driver end in a save of the hero's own, on a scratch
# copy the driver names: the player's save, with its .bak, stays byte for byte as it was,
# even while the game runs.
printf 'played hero\r\n' >"$save.bak"
cp "$save" "$work/save.before"
cp "$save.bak" "$work/bak.before"
(cd / && SOLBERION_BENCH_TITLE=1 timeout 60 "$root/usr/games/solberion" >/dev/null 2>&1) &
game=$!
printf 'start\ncontinue\ntick\npress go_b\ntick\npress go_b\ntick\nclose\n' |
  (cd / && timeout 60 "$root/usr/games/solberion-replay" - >"$work/transcript" 2>"$work/err2") ||
  { cat "$work/transcript" "$work/err2"; fail "the replay did not run"; }
kill -KILL "$game" 2>/dev/null; wait "$game" 2>/dev/null || true
grep -q '^closed$' "$work/transcript" || { cat "$work/transcript"; fail "the game did not close"; }
scratch=$(sed -n 's/^solberion-replay: セーブファイル: //p' "$work/err2")
[ -n "$scratch" ] && [ "$scratch" != "$save" ] || { cat "$work/err2"; fail "the scratch save is not said"; }
! cmp -s "$scratch" "$data/dat/my.dat" || fail "the replay's own save did not change"
cmp -s "$save" "$work/save.before" || fail "the replay changed the player's save"
cmp -s "$save.bak" "$work/bak.before" || fail "the replay changed the player's my.dat.bak"
rm -rf "$(dirname "$(dirname "$scratch")")"

[ "$before" = "$(listing)" ] || fail "the data folder changed"
echo "installed from the .deb: title painted, save in $save, data untouched"
