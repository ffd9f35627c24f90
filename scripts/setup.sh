#!/usr/bin/env bash
# Installs what building, running and testing need on a Debian machine, and nothing when it is all there.
# A command that needs more (scripts/fuzz.sh needs clang) names the extra packages as arguments;
# after --only, just those and the build tools.
set -euo pipefail
if [[ ${1:-} == --only ]]; then
  shift
  packages=(cmake make "$@")
else
  packages=(
    cmake g++ make pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev qt6-translations-l10n
    libgtest-dev googletest
    xvfb xauth x11-utils fonts-noto-cjk fonts-ipafont-gothic fonts-dejavu-core locales-all
    dbus-daemon at-spi2-core python3-pyatspi weston qt6-wayland xdotool
    qemu-system-x86 busybox-static udev python3 xz-utils
    "$@"
  )
fi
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
