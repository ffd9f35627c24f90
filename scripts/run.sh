#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarnwick against the simulated adapter and servo.
# Without a display it runs the program on a virtual one and saves a screenshot of its window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  picture="$build/tarnwick.png"
  echo "No display here: running Tarnwick on a virtual display (Xvfb) instead."
  "$root/scripts/screenshot.sh" "$picture"
  echo "Saved a screenshot of the window to $picture"
else
  # The simulated driver library stands in for the vendor's while its folder comes first.
  LD_LIBRARY_PATH="$build/sim${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" exec "$build/app/Tarnwick"
fi
