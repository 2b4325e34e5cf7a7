#!/usr/bin/env bash
# Runs one replay scenario on a fresh copy of the built game folder.
#   run.sh REPLAY GAME_DIR SCENARIO
# Header lines in the scenario:
#   #! save FILE        copy FILE (beside the scenario) to dat/my.dat first
#   #! nosave           remove dat/my.dat first
#   #! status N         the driver must exit with N (default 0)
#   #! seed N           run the driver with --seed N
#   #! lang en          run the driver with --lang en
# A file SCENARIO.expected, when present, lists transcript lines that must appear in this
# order (other lines may come between them).
set -u
replay=$1 game=$2 scenario=$3
dir=$(dirname "$scenario")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/dat"
cp -r "$game/dat/." "$tmp/dat/" 2>/dev/null
ln -s "$(cd "$game" && pwd)/cg" "$tmp/cg"
ln -s "$(cd "$game" && pwd)/locale" "$tmp/locale"
want_status=0
seed=()
lang=()
while IFS= read -r line; do
  case "$line" in
    "#! save "*) cp "$dir/${line#\#! save }" "$tmp/dat/my.dat" ;;
    "#! nosave") rm -f "$tmp/dat/my.dat" ;;
    "#! status "*) want_status=${line#\#! status } ;;
    "#! seed "*) seed=(--seed "${line#\#! seed }") ;;
    "#! lang "*) lang=(--lang "${line#\#! lang }") ;;
  esac
done < "$scenario"
"$replay" --root "$tmp" "${seed[@]}" "${lang[@]}" "$scenario" > "$tmp/transcript.txt"
status=$?
cat "$tmp/transcript.txt"
if [ "$status" -ne "$want_status" ]; then
  echo "FAILED: exit status $status, expected $want_status"
  exit 1
fi
if [ -f "$scenario.expected" ]; then
  # every expected line, in order
  awk -v tf="$tmp/transcript.txt" '
    BEGIN { n = 0; while ((getline l < tf) > 0) t[n++] = l; i = 0 }
    /^#/ || /^$/ { next }
    { found = 0; while (i < n) { if (t[i++] == $0) { found = 1; break } }
      if (!found) { print "FAILED: missing or out of order: " $0; bad = 1; exit 1 } }
    END { exit bad }' "$scenario.expected" || exit 1
fi
exit 0
