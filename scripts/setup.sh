#!/usr/bin/env bash
# Installs what the game needs to be built and played, from Debian's packages; with --test,
# also the tools that test it (scripts/test.sh and scripts/fuzz.sh ask for them).
#   bash scripts/setup.sh [--test]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont fonts-ipafont-gothic
  gettext
)
test_packages=(
  git libgtest-dev libgmock-dev clang-format clang-tidy
  clang libclang-rt-14-dev
  xvfb x11-apps xauth imagemagick
  dpkg-dev file desktop-file-utils appstream lintian man-db
)
case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  *) echo "usage: bash scripts/setup.sh [--test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
