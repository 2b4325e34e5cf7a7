#!/usr/bin/env bash
# Fails when the catalogue is behind the sources or English lacks a text of the game:
# po/solberion.pot must be what xgettext extracts now, po/en.po must pass msgfmt --check,
# and every entry of the .pot must be translated in po/en.po, neither empty nor fuzzy.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bash scripts/extract_po.sh "$tmp/solberion.pot"
if ! diff -q po/solberion.pot "$tmp/solberion.pot" >/dev/null; then
  echo "po/solberion.pot is behind the sources: run scripts/update_po.sh" >&2
  diff po/solberion.pot "$tmp/solberion.pot" | head -20 >&2
  exit 1
fi
msgfmt --check --statistics -o /dev/null po/en.po
# the entries that are fuzzy or untranslated, the header aside
entries() { msgattrib "$@" --no-obsolete --no-wrap po/en.po | grep '^msgid "..*"$' || true; }
bad=$( (entries --only-fuzzy; entries --untranslated) | sort -u)
if [ -n "$bad" ]; then
  echo "po/en.po: these texts of the game have no English yet:" >&2
  echo "$bad" >&2
  exit 1
fi
# every text of the game has its entry
msgcmp po/en.po po/solberion.pot
echo "po/en.po: every text of the game is in English"
