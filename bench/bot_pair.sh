#!/usr/bin/env bash
# Two builds of the bench bot side by side, in turn on one core, with a fixed CPU loop run
# between them as the yardstick of the machine's speed at that moment. Not a test: it
# prints figures.
#
#   bench/bot_pair.sh BEFORE_BUILD AFTER_BUILD [ROUNDS]      (default 5 rounds)
# Environment: PRESSES (a run's presses, default 1000000), RUNS (the bot's runs a round, of
#   which it prints the median; default 3), CORE (the core, default 0).
#
# Each round runs the yardstick, the bot of BEFORE, the yardstick, the bot of AFTER (each
# bot RUNS runs of PRESSES presses, of which it gives the median). It prints the median presses per second of each, the
# median yardstick time, and each bot's median presses per yardstick second, which holds
# when the machine's speed drifts between rounds.
set -euo pipefail
BEFORE=${1:?before build}
AFTER=${2:?after build}
ROUNDS=${3:-5}
PRESSES=${PRESSES:-1000000}
RUNS=${RUNS:-3}
CORE=${CORE:-0}
for b in "$BEFORE" "$AFTER"; do
  [ -x "$b/bench/bot/solberion-bench-bot" ] ||
    { echo "missing $b/bench/bot/solberion-bench-bot: build it first" >&2; exit 2; }
done
median() { sort -n | awk '{a[NR] = $1} END {if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# The yardstick: the same 20 million rounds of integer sums in awk every time; its seconds.
yardstick() {
  local t0 t1
  t0=$(date +%s%N)
  taskset -c "$CORE" awk 'BEGIN {s = 0; for (i = 0; i < 20000000; i++) s = (s + i * 7) % 1000003; print s}' >/dev/null
  t1=$(date +%s%N)
  awk -v d=$((t1 - t0)) 'BEGIN {printf "%.4f\n", d / 1e9}'
}
# One run of a build's bot: its presses per second.
bot() {
  taskset -c "$CORE" "$1/bench/bot/solberion-bench-bot" "$1/game" "$PRESSES" "$RUNS" |
    awk '/^median:/ {print $2}'
}

work=$(mktemp -d /tmp/solberion-pair-XXXXXX)
trap 'rm -rf "$work"' EXIT
for _ in $(seq "$ROUNDS"); do
  y=$(yardstick); echo "$y" >>"$work/yard"
  p=$(bot "$BEFORE"); echo "$p" >>"$work/before"; awk -v p="$p" -v y="$y" 'BEGIN {printf "%d\n", p * y}' >>"$work/before_y"
  y=$(yardstick); echo "$y" >>"$work/yard"
  p=$(bot "$AFTER"); echo "$p" >>"$work/after"; awk -v p="$p" -v y="$y" 'BEGIN {printf "%d\n", p * y}' >>"$work/after_y"
done
printf '%-8s %16s %26s\n' "" "presses/s" "presses per yardstick s"
printf '%-8s %16s %26s\n' before "$(median <"$work/before")" "$(median <"$work/before_y")"
printf '%-8s %16s %26s\n' after "$(median <"$work/after")" "$(median <"$work/after_y")"
echo "yardstick: median $(median <"$work/yard") s over $((2 * ROUNDS)) runs on core $CORE; $ROUNDS rounds of $RUNS x $PRESSES presses"
