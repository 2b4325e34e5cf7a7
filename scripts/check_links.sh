#!/usr/bin/env bash
# Fails when the library of a folder of src/ calls a function or reads an object that only
# a folder it may not use defines, as scripts/layers.txt allows them: the matrix the include
# check holds for headers, held for calls. Reads the static libraries of a build folder.
# Usage: scripts/check_links.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/check_links.sh BUILD_DIR}

declare -A uses=()
folders=()
while IFS= read -r line; do
    line=${line%%#*}
    [[ $line == *:* ]] || continue
    folder=${line%%:*}
    folder=${folder//[[:space:]]/}
    uses[$folder]=" $folder ${line#*:} "
    folders+=("$folder")
done <scripts/layers.txt

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The symbols each folder's library defines, and those it needs from elsewhere.
found=()
for folder in "${folders[@]}"; do
    lib=$(find "$build" -name "libsolberion_${folder}.a" -print -quit)
    [[ -n $lib ]] || continue
    found+=("$folder")
    nm --defined-only -g "$lib" 2>/dev/null | awk 'NF >= 3 && $2 != "U" && $2 != "w" && $2 != "V" && $2 != "W" {print $3}' |
        sort -u >"$tmp/$folder.def"
    nm -u -g "$lib" 2>/dev/null | awk '$1 == "U" {print $2}' | sort -u >"$tmp/$folder.undef"
done
if [[ ${#found[@]} -eq 0 ]]; then
    echo "check_links: no folder library under $build"
    exit 1
fi

status=0
for folder in "${found[@]}"; do
    for other in "${found[@]}"; do
        [[ ${uses[$folder]} == *" $other "* ]] && continue
        while IFS= read -r sym; do
            echo "$folder/ calls $(c++filt "$sym"), which only $other/ defines"
            status=1
        done < <(comm -12 "$tmp/$folder.undef" "$tmp/$other.def")
    done
done
if [[ $status -ne 0 ]]; then
    echo "link check failed: see scripts/layers.txt"
else
    echo "link check: ${#found[@]} folder libraries call only the folders scripts/layers.txt allows"
fi
exit $status
