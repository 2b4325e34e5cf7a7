#!/usr/bin/env bash
# The .deb as Debian's own checker sees it: lintian finds no error and no warning, with every
# override ignored (the package ships none). Beside it, what lintian cannot know: the
# changelog's latest version is the package's and the metainfo's latest release, the manual
# page lists the keys, and the licences are said where a player looks for them.
#   lintian.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" \
  -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail cpack; }
deb=$(ls "$work"/pkg/*.deb)

# lintian says it would rather not run as root (CI runs as root): that line is no finding
status=0
lintian --no-override --fail-on error,warning --display-level '>=warning' "$deb" \
  >"$work/lintian.txt" 2>&1 || status=$?
findings=$(grep -E '^[EW]: ' "$work/lintian.txt" || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  cat "$work/lintian.txt"
  fail "lintian (exit status $status)"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
doc="$root/usr/share/doc/solberion"
version=$(dpkg-deb -f "$deb" Version)
latest=$(zcat "$doc/changelog.gz" | head -1)
[[ $latest == "solberion ($version) "* ]] || fail "the changelog's latest entry is not $version: $latest"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.solberion.Solberion.metainfo.xml" ||
  fail "the metainfo has no release $version"
grep -q '<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>' \
  "$root/usr/share/metainfo/org.solberion.Solberion.metainfo.xml" || fail "the metainfo's licence"
grep -q '^License: CC-BY-SA-4.0$' "$doc/copyright" && grep -q '^License: GPL-3+$' "$doc/copyright" ||
  fail "the copyright file names the licences"

# the keys, as man shows them: one of every place's buttons at least
page=$(MANWIDTH=100 man -l "$root/usr/share/man/man6/solberion.6.gz" 2>&1)
for want in KEYS 'The title' 'COUTINUE' 'すすむ' 'the sword' 'The rebirth box' '上級職: アーサー' \
  'The story window' 'Ctrl+0' SIGQUIT; do
  grep -qF -- "$want" <<<"$page" || fail "the manual page does not show \"$want\""
done
for f in README.md.gz docs/replay.md.gz; do
  [ -s "$doc/$f" ] || fail "no $f, which the manual pages point to"
done
echo "lintian: no error, no warning; changelog, metainfo and copyright agree on $version"
