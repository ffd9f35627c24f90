#!/usr/bin/env bash
# Installs what is missing on a Debian machine, and nothing when it is all there: by default what
# building and running the program need (scripts/run.sh); with --tests also what only the tests
# need (scripts/test.sh): the virtual machine, Wayland, the accessibility bus, more fonts and
# locales. A command that needs more (scripts/fuzz.sh needs clang) names the extra packages as
# arguments; after --only, just those and the build tools.
# Usage: setup.sh [--tests | --only] [package...]
set -euo pipefail
build=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev)
# Qt's own texts in German and Japanese, its Wayland platform, a font, and a virtual display with
# its tools where the machine has no display of its own.
run=(qt6-translations-l10n qt6-wayland fonts-dejavu-core xvfb x11-utils)
tests=(
  clang-format qt6-qpa-plugins xauth fonts-noto-cjk fonts-ipafont-gothic locales-all
  dbus-daemon at-spi2-core python3-pyatspi weston xdotool
  qemu-system-x86 busybox-static udev picocom python3 xz-utils
)
case ${1:-} in
  --only) shift; packages=(cmake make "$@") ;;
  --tests) shift; packages=("${build[@]}" "${run[@]}" "${tests[@]}" "$@") ;;
  *) packages=("${build[@]}" "${run[@]}" "$@") ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Another install on the same machine holds the lock for a while; wait for it.
  apt=($sudo apt-get -o DPkg::Lock::Timeout=900)
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}" ||
    { "${apt[@]}" update && "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; }
fi
