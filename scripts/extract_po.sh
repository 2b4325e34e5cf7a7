#!/usr/bin/env bash
# Writes the catalogue of the game's texts, as xgettext finds them in the sources, to $1.
# A text is marked where it is shown (g.tr, g.say, tr(words, ...)) or kept (N_).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
# xgettext warns of every "\r": the game's line break, kept on purpose
find src tools/replay -name '*.cpp' -o -name '*.h' | LC_ALL=C sort | xargs xgettext \
  --from-code=UTF-8 --language=C++ --keyword --keyword=tr:1,1t --keyword=tr:2,2t \
  --keyword=say:1 --keyword=N_ --add-location=file --package-name=solberion \
  --msgid-bugs-address=solberion@solberion.localhost -o "$out.tmp" 2>/dev/null
# the creation date would change the file on every run
grep -v '^"POT-Creation-Date:' "$out.tmp" > "$out"
rm -f "$out.tmp"
