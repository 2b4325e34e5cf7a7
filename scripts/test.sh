#!/usr/bin/env bash
# Installs what is needed with the test tools, checks the includes and the formatting,
# builds everything with AddressSanitizer and UBSan and warnings as errors, checks which
# folder calls which, runs clang-tidy, the sound queue's tests under ThreadSanitizer, every
# test, and each fuzz target for a few seconds
# (FUZZ_SECONDS, 4 by default). Each step prints how long the run has taken so far.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
step() { echo "== $1 ($((SECONDS - start)) s)"; }
bash scripts/setup.sh --test
step "includes and formatting"
bash scripts/check_includes.sh
bash scripts/check_format.sh
step "build with ASan and UBSan"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOLBERION_SANITIZE=ON -DSOLBERION_TESTS=ON \
  -DSOLBERION_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build build-test
bash scripts/check_links.sh build-test
step "clang-tidy"
bash scripts/tidy.sh build-test
# The sound queue's tests once more, under ThreadSanitizer: a small build of just them.
step "sound queue under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOLBERION_TSAN=ON -DSOLBERION_TESTS=ON
cmake --build build-tsan --target sound_queue_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/ui/sound_queue_tests --gtest_brief=1
step "tests"
(
  export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-test --output-on-failure -j"$(nproc)"
)
step "fuzz targets"
bash scripts/fuzz.sh "${FUZZ_SECONDS:-4}"
