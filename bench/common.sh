# What the window benchmarks share, sourced from the repository's root after BUILD is set:
# the programs they compare, a work folder removed at exit, a display of their own, and
# the sums they take.
#
# Environment: PLATFORM=xvfb (default: a real X server of our own) or offscreen, SCREEN
#   (the X server's screen, default 1024x768x24), SDL_AUDIODRIVER (default dummy).

game_exe="$BUILD/game/solberion"
floor_exe="$BUILD/bench/solberion-bench-floor"
folder_tool="$BUILD/tests/ui/ui_game_folder"
for f in "$game_exe" "$floor_exe" "$folder_tool"; do
  [ -x "$f" ] || { echo "missing $f: build first (cmake --build $BUILD)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/solberion-bench-XXXXXX)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Opens the display the programs run on; `where` names it.
open_display() {
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$work/xdg"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
  fi
  if [ "${PLATFORM:-xvfb}" = offscreen ]; then
    export QT_QPA_PLATFORM=offscreen
    where="Qt offscreen platform"
  else
    local n=97
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "${SCREEN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
    export DISPLAY=":$n" QT_QPA_PLATFORM=xcb
    where="Xvfb :$n (xcb)"
  fi
}

median() { sort -n | awk '{a[NR] = $1} END {if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# The share of a core the process PID takes over the next SECONDS seconds, in percent.
cpu_percent() {
  local a b
  a=$(awk '{print $14 + $15}' "/proc/$1/stat")
  sleep "$2"
  b=$(awk '{print $14 + $15}' "/proc/$1/stat")
  awk -v d=$((b - a)) -v hz="$(getconf CLK_TCK)" -v s="$2" 'BEGIN {printf "%.2f\n", 100 * d / hz / s}'
}
