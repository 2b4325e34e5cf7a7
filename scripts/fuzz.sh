#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan, UBSan, libFuzzer) and runs each over its kept
# corpus, fuzz/corpus/TARGET (which grows with every run: commit what it gained), and the
# seeds from data/, the built dat/ files and the test saves.
#   bash scripts/fuzz.sh [SECONDS_EACH] [TARGET ...]     (default: 10 s, every target)
# FUZZ_CORPUS=DIR keeps the corpus there instead; findings go to build-fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
seconds=${1:-10}
shift || true
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSOLBERION_SANITIZE=ON -DSOLBERION_FUZZ=ON -DSOLBERION_GUI=OFF -DSOLBERION_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzzers game_content >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_save fuzz_codec)
  for t in name yado syogo sp ken magic staff job item; do targets+=("fuzz_table_$t"); done
  for v in table names items art wav midi; do targets+=("fuzz_content_$v"); done
fi

dat=build-fuzz/game/dat
seeds() {
  case "$1" in
    fuzz_save) echo tests/data/golden_my.dat; find tests -name '*my*.dat' ;;
    fuzz_codec) echo tests/data/golden_my.dat data/tables/name.txt ;;
    fuzz_table_*) echo "$dat/${1#fuzz_table_}.dat" ;;
    fuzz_content_table) ls data/tables/*.txt data/story/*.txt ;;
    fuzz_content_names) echo data/tables/name.txt ;;
    fuzz_content_items) echo data/tables/item.txt ;;
    fuzz_content_art) ls data/cg/*.txt ;;
    fuzz_content_wav) ls data/sounds/*.txt ;;
    fuzz_content_midi) ls data/music/*.txt ;;
  esac
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work  # what the targets write goes there too
mkdir -p build-fuzz/crashes
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
passed=0 failed=0
for t in "${targets[@]}"; do
  corpus=${FUZZ_CORPUS:-fuzz/corpus}/$t
  seeded=$work/seeds-$t
  mkdir -p "$corpus" "$seeded"
  for s in $(seeds "$t" | sort -u); do [ -f "$s" ] && cp "$s" "$seeded/seed-$(basename "$s")"; done
  log=$work/$t.log
  # new inputs go into the first folder, the kept corpus; the seeds are only read
  if build-fuzz/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -max_len=1048576 \
       -artifact_prefix=build-fuzz/crashes/"$t"- "$corpus" "$seeded" >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "$t: $(grep -Eo "Done [0-9]+ runs" "$log" | grep -Eo "[0-9]+") inputs in ${seconds} s, no failure, $(ls "$corpus" | wc -l) kept"
  else
    failed=$((failed + 1))
    echo "$t: FAILED"
    tail -40 "$log"
  fi
  # the kept corpus is cut down to the inputs that reach code the others do not, so it grows
  # with what the fuzzer finds and not with its every step; the seeds made by hand stay
  merged=$work/merged-$t
  mkdir -p "$merged"
  if build-fuzz/fuzz/"$t" -merge=1 -timeout=10 -max_len=1048576 "$merged" "$corpus" \
       >"$log.merge" 2>&1; then
    find "$corpus" -type f ! -name 'seed-*' -delete
    cp -n "$merged"/* "$corpus"/ 2>/dev/null || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
