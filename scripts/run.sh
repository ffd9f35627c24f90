#!/usr/bin/env bash
# Installs what building and running need, builds the program and starts it against the simulated
# adapter and servo.
# Without a display it runs the program on a virtual one and saves a screenshot of its window.
# With --serial the program reaches the simulated servo through a serial port instead: the servo
# on the other side of a pseudo-terminal, and no driver library at all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
serial=false
case ${1:-} in
  "") ;;
  --serial) serial=true ;;
  *) echo "usage: $0 [--serial]" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh"
# What running needs: the program, the simulated driver library and servo, and the screen grabber
# for a machine without a display; the tests are built by scripts/test.sh.
BUILD_TARGETS="Tarnwick ftd2xx_sim sim_serial_servo grab-screen" "$root/scripts/build.sh"

port=""
if $serial; then
  # The simulated servo prints its terminal's name, then serves until it is ended.
  servo_out=$(mktemp)
  "$build/sim/sim_serial_servo" >"$servo_out" &
  servo=$!
  trap 'kill "$servo" 2>/dev/null || true; rm -f "$servo_out"' EXIT
  for _ in $(seq 50); do
    port=$(head -n 1 "$servo_out")
    [[ -n $port ]] && break
    sleep 0.1
  done
  [[ -n $port ]] || { echo "The simulated servo found no pseudo-terminal." >&2; exit 1; }
  echo "Simulated servo on $port: running Tarnwick --port $port, without a driver library."
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  picture="$build/tarnwick.png"
  echo "No display here: running Tarnwick on a virtual display (Xvfb) instead."
  SCREENSHOT_PORT=$port "$root/scripts/screenshot.sh" "$picture"
  echo "Saved a screenshot of the window to $picture"
elif $serial; then
  "$build/app/Tarnwick" --port "$port"
else
  # The simulated driver library stands in for the vendor's while its folder comes first.
  LD_LIBRARY_PATH="$build/sim${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" exec "$build/app/Tarnwick"
fi
