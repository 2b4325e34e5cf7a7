#!/usr/bin/env bash
# Extracts the game's texts from the sources into po/solberion.pot and merges them into
# po/en.po, where a new text waits (untranslated) for its English. Run it after adding or
# changing a text of the game; scripts/check_po.sh (run by the tests) fails until every
# entry is translated.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/extract_po.sh po/solberion.pot
msgmerge --quiet --update --backup=none --no-fuzzy-matching po/en.po po/solberion.pot
