#!/usr/bin/env bash
# Installs what building and playing need, builds the game and starts it, with this script's
# arguments (bash scripts/play.sh --record bug.txt records into bug.txt here, in the folder
# it was started from).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLBERION_TESTS=OFF
cmake --build "$root/build"
exec "$root/build/game/solberion" "$@"
