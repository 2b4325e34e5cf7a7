#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a folder its own folder may not use, as
# scripts/layers.txt allows them, or when a folder of src/ is missing from that list.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=()
status=0
while IFS= read -r line; do
    line=${line%%#*}
    [[ $line == *:* ]] || continue
    folder=${line%%:*}
    folder=${folder//[[:space:]]/}
    uses=${line#*:}
    for u in $uses; do
        if [[ -z ${allowed[$u]:-} ]]; then
            echo "scripts/layers.txt: $folder may use $u, which is not on a line above it"
            status=1
        fi
    done
    allowed[$folder]=" $folder $uses "
done <scripts/layers.txt

for dir in src/*/; do
    folder=$(basename "$dir")
    if [[ -z ${allowed[$folder]:-} ]]; then
        echo "src/$folder/ is not listed in scripts/layers.txt"
        status=1
    fi
done

while IFS= read -r -d '' file; do
    own=${file#src/}
    own=${own%%/*}
    while IFS=: read -r lineno text; do
        header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1/' <<<"$text")
        [[ $header == */* ]] || continue
        target=${header%%/*}
        [[ -d src/$target ]] || continue
        if [[ ${allowed[$own]:-} != *" $target "* ]]; then
            echo "$file:$lineno: $own/ may not include $header"
            status=1
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" || true)
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [[ $status -ne 0 ]]; then
    echo "include check failed: see scripts/layers.txt"
fi
exit $status
