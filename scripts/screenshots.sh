#!/usr/bin/env bash
# Makes the README's pictures of the main window in its three languages, from the running program:
# the Linux build's (main-<language>.png), or with --windows the Windows build's under Wine
# (windows-main-<language>.png). With --scale 150 the pictures are of a display at 150 %
# (main-<language>-150.png, windows-main-<language>-150.png): Qt's scale factor 1.5 on Linux,
# 144 dpi under Wine.
# Usage: screenshots.sh [--windows] [--scale PERCENT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: $0 [--windows] [--scale PERCENT]" >&2; exit 2; }
windows=0
percent=100
while (($#)); do
  case $1 in
    --windows) windows=1; shift ;;
    --scale) [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || usage; percent=$2; shift 2 ;;
    *) usage ;;
  esac
done
suffix=
((percent == 100)) || suffix=-$percent
export SCREENSHOT_SCALE SCREENSHOT_DPI
SCREENSHOT_SCALE=$(awk -v p="$percent" 'BEGIN { print p / 100 }')
SCREENSHOT_DPI=$((96 * percent / 100))
"$root/scripts/setup.sh" fonts-noto-cjk fonts-ipafont-gothic locales-all
mkdir -p "$root/docs/screenshots"
if ((windows)); then
  "$root/scripts/build-windows.sh" x86_64
  for entry in en:en_US.UTF-8 de:de_DE.UTF-8 ja:ja_JP.UTF-8; do
    "$root/scripts/screenshot-windows.sh" \
      "$root/docs/screenshots/windows-main-${entry%%:*}$suffix.png" "${entry#*:}"
  done
else
  "$root/scripts/build.sh"
  for entry in en:en_US.UTF-8 de:de_DE.UTF-8 ja:ja_JP.UTF-8; do
    "$root/scripts/screenshot.sh" "$root/docs/screenshots/main-${entry%%:*}$suffix.png" "${entry#*:}"
  done
fi
echo "Saved to $root/docs/screenshots"
