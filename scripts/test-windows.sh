#!/usr/bin/env bash
# Builds the Windows programs for both architectures and runs the 64-bit build's tests under Wine,
# through CTest. The 32-bit build makes the programs without their tests, which could not run: this
# machine's kernel does not run 32-bit programs, so 32-bit Wine cannot start here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-windows-x86_64

# The COM-port tests under Wine need the Linux build's simulated servo on a pseudo-terminal.
linux_build=${BUILD_DIR:-$root/build}
servo_option=()
if [[ -f $linux_build/CMakeCache.txt ]]; then
  cmake --build "$linux_build" --target sim_serial_servo -j "$(nproc)" >/dev/null
  servo_option=(-DTARNWICK_HOST_SERIAL_SERVO="$linux_build/sim/sim_serial_servo")
else
  echo "No Linux build in $linux_build: the COM-port tests under Wine are left out."
fi

start=$SECONDS
"$root/scripts/build-windows.sh" i686 -DBUILD_TESTING=OFF
"$root/scripts/build-windows.sh" x86_64 "${servo_option[@]}"
echo "Windows builds (i686, x86_64) took $((SECONDS - start)) s; tests of x86_64 under Wine:"

# A Wine server left from an earlier run would keep its system processes on that run's display.
WINEPREFIX=$build/wine-prefix wineserver -k 2>/dev/null || true

# The window tests' windows need a display: one virtual display for the whole run, on a display
# number that is free (Xvfb picks it and tells it through -displayfd once it accepts clients),
# kept between clients and reachable from this machine only. Wine's first start in the prefix, which
# wine-run.sh makes under a lock, then sees it too.
display_file=$(mktemp)
Xvfb -displayfd 8 -noreset -nolisten tcp -screen 0 1280x1024x24 8>"$display_file" \
  2>"$build/xvfb.log" &
xvfb=$!
ended() {
  # The run's Wine server and system processes end with it, before its display does.
  WINEPREFIX=$build/wine-prefix wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -f "$display_file"
}
trap ended EXIT
for ((i = 0; i < 100; i++)); do
  grep -q '^[0-9][0-9]*$' "$display_file" && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$build/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q '^[0-9][0-9]*$' "$display_file"; then
  echo "Xvfb gave no display number within 10 s" >&2
  exit 1
fi
export DISPLAY=:$(head -n1 "$display_file")
# The run's Wine server and Wine's own processes, up before the first test: no test's program
# starts while Wine boots (cmake/wine-run.sh).
"$root/cmake/wine-run.sh" --session "$build"

status=0
start=$SECONDS
(cd "$build" && ctest --output-on-failure -j "$(nproc)") || status=$?
echo "Tests of x86_64 under Wine took $((SECONDS - start)) s."
exit "$status"
