#!/usr/bin/env bash
# Makes the README's pictures of the main window in its three languages, from the running program:
# the Linux build's (main-<language>.png), or with --windows the Windows build's under Wine
# (windows-main-<language>.png).
# Usage: screenshots.sh [--windows]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows=0
case ${1:-} in
  --windows) windows=1 ;;
  "") ;;
  *) echo "usage: $0 [--windows]" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh"
mkdir -p "$root/docs/screenshots"
if ((windows)); then
  "$root/scripts/build-windows.sh" x86_64
  for entry in en:en_US.UTF-8 de:de_DE.UTF-8 ja:ja_JP.UTF-8; do
    "$root/scripts/screenshot-windows.sh" \
      "$root/docs/screenshots/windows-main-${entry%%:*}.png" "${entry#*:}"
  done
else
  "$root/scripts/build.sh"
  for entry in en:en_US.UTF-8 de:de_DE.UTF-8 ja:ja_JP.UTF-8; do
    "$root/scripts/screenshot.sh" "$root/docs/screenshots/main-${entry%%:*}.png" "${entry#*:}"
  done
fi
echo "Saved to $root/docs/screenshots"
