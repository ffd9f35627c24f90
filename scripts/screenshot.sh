#!/usr/bin/env bash
# Starts Tarnwick on a virtual display with the given locale, waits until its window is up, saves
# a picture of the screen and ends the program. Usage: screenshot.sh picture.png [locale]
# With SCREENSHOT_PORT set, the program reaches the servo through that serial port and finds no
# driver library. With SCREENSHOT_SCALE set (1.5 for 150 %), the program draws at that display
# scale (QT_SCALE_FACTOR) on a screen as much larger.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
picture=$1
locale=${2:-en_US.UTF-8}
display=:$((90 + RANDOM % 100))
scale=${SCREENSHOT_SCALE:-1}
screen=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1024 * s, 720 * s }')

Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$program" "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done

if [[ -n ${SCREENSHOT_PORT:-} ]]; then
  DISPLAY=$display LC_ALL=$locale LANGUAGE='' QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
    "$build/app/Tarnwick" --port "$SCREENSHOT_PORT" >/dev/null 2>&1 &
else
  DISPLAY=$display LC_ALL=$locale LANGUAGE='' LD_LIBRARY_PATH="$build/sim" QT_QPA_PLATFORM=xcb \
    QT_SCALE_FACTOR=$scale "$build/app/Tarnwick" >/dev/null 2>&1 &
fi
program=$!
sleep "${SCREENSHOT_DELAY:-3}"
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/tools/grab-screen" "$picture"
