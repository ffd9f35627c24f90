#!/usr/bin/env bash
# Makes the README's pictures of the main window in its three languages, from the running program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
mkdir -p "$root/docs/screenshots"
for entry in en:en_US.UTF-8 de:de_DE.UTF-8 ja:ja_JP.UTF-8; do
  "$root/scripts/screenshot.sh" "$root/docs/screenshots/main-${entry%%:*}.png" "${entry#*:}"
done
echo "Saved to $root/docs/screenshots"
