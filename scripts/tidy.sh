#!/usr/bin/env bash
# clang-tidy with the project's .clang-tidy over the game's own sources, the tools and the
# benchmarks (not the tests, so that CI stays within its time on two cores), in parallel, on
# the compile commands of a configured and built tree:  scripts/tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
root=$(pwd)
log="$build/clang-tidy.log"
if run-clang-tidy -clang-tidy-binary clang-tidy -p "$build" -j "$(nproc)" -quiet \
     "^$root/(src|tools|bench)/" >"$log" 2>&1; then
  echo "clang-tidy: no findings"
else
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E -A4 '(warning|error): ' || cat "$log"
  echo "clang-tidy found the above (full log: $log)"
  exit 1
fi
