#!/usr/bin/env bash
# Builds the Debian package and proves it the way a user meets it: lintian finds no errors, its
# AppStream metadata is valid, apt installs it, the installed program starts against the simulated
# adapter on a virtual display and its window appears, and purging it leaves none of its files.
# The package is installed on this machine for the test and purged again, also when a step fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PACKAGE_BUILD_DIR:-$root/build-package}
dist=${DIST_DIR:-$root/dist}
export PACKAGE_BUILD_DIR=$build DIST_DIR=$dist

"$root/scripts/setup.sh" lintian appstream xdotool
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y)
if [[ $(id -u) -ne 0 ]]; then apt=(sudo "${apt[@]}"); fi

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
tmp=$(mktemp -d)
program=""
xvfb=""
installed=0
cleanup() {
  if [[ -n $program ]]; then kill "$program" 2>/dev/null || true; fi
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  if ((installed)); then "${apt[@]}" remove --purge tarnwick >/dev/null 2>&1 || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
# shellcheck source=lib/program-window.sh
source "$root/scripts/lib/program-window.sh"

started=$SECONDS

"$root/scripts/package.sh" deb
shopt -s nullglob
packages=("$dist"/tarnwick_*.deb)
shopt -u nullglob
((${#packages[@]} == 1)) || fail "expected one package in $dist, found ${#packages[@]}"
deb=${packages[0]}
# The simulated adapter, from the same build.
cmake --build "$build" --target ftd2xx_sim -j "$(nproc)" >/dev/null
step "Package built"

# Lintian: errors fail the test; warnings and notes are shown.
status=0
lintian --fail-on error --display-info "$deb" >"$tmp/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$tmp/lintian.log" || true
((status == 0)) || fail "lintian reports errors"
# The dependencies come from the program's libraries, not from a list kept by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qE "(^|, )$library( |,|\$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
dpkg-deb -x "$deb" "$tmp/content"
shopt -s nullglob
metainfo=("$tmp"/content/usr/share/metainfo/*.metainfo.xml)
shopt -u nullglob
((${#metainfo[@]} == 1)) || fail "expected one AppStream metadata file, found ${#metainfo[@]}"
appstreamcli validate --no-net "${metainfo[0]}"
step "Checked"

# Only one package test at a time on this machine: the package is installed system-wide.
# (Opened for reading, so that any user's test can lock the file that another user's made.)
lockfile=/tmp/tarnwick-package-test.lock
[[ -e $lockfile ]] || (umask 0 && : >"$lockfile")
exec {lock}<"$lockfile"
flock "$lock"
installed=1
# A package left over from an interrupted run would hide what this one installs.
"${apt[@]}" remove --purge tarnwick >/dev/null 2>&1 || true
"${apt[@]}" install "$deb" >"$tmp/install.log" 2>&1 || {
  cat "$tmp/install.log"
  fail "apt-get install"
}
dpkg -L tarnwick >"$tmp/files"
for file in /usr/bin/Tarnwick /usr/share/applications/tarnwick.desktop \
  /usr/share/icons/hicolor/{16x16,32x32,48x48}/apps/tarnwick.png \
  /usr/share/tarnwick/guide/{en,de,ja}.html "/usr/share/metainfo/$(basename "${metainfo[0]}")" \
  /lib/udev/rules.d/60-tarnwick.rules /usr/share/man/man1/Tarnwick.1.gz \
  /usr/share/doc/tarnwick/copyright /usr/share/doc/tarnwick/changelog.gz; do
  grep -qxF "$file" "$tmp/files" || fail "the package does not list $file"
  [[ -f $file ]] || fail "$file is not installed"
done
[[ -x /usr/bin/Tarnwick ]] || fail "/usr/bin/Tarnwick is not executable"
step "Installed"

# The installed command line: its version is the package's, it reads the simulated servo, and the
# manual page describes every option that its help lists.
version=$(/usr/bin/Tarnwick --version) || fail "Tarnwick --version"
[[ ${version##* } == "$(dpkg-deb -f "$deb" Version)" ]] ||
  fail "Tarnwick --version says $version, the package is $(dpkg-deb -f "$deb" Version)"
LD_LIBRARY_PATH=$build/sim /usr/bin/Tarnwick --read "$tmp/servo.srv" >"$tmp/read.log" 2>&1 || {
  cat "$tmp/read.log"
  fail "Tarnwick --read against the simulated adapter"
}
[[ $(stat -c %s "$tmp/servo.srv") == 15 ]] || fail "Tarnwick --read did not save 15 bytes"
mapfile -t options < <(/usr/bin/Tarnwick --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
((${#options[@]})) || fail "Tarnwick --help lists no options"
manual=$(zcat /usr/share/man/man1/Tarnwick.1.gz | sed 's/\\-/-/g')
for option in "${options[@]}"; do
  grep -qF -- "$option" <<<"$manual" || fail "the manual page does not describe $option"
done
step "Ran the installed command line"

start_virtual_display

# Against the simulated adapter the main window opens, with no error message; Escape closes it.
LD_LIBRARY_PATH=$build/sim QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 /usr/bin/Tarnwick \
  >"$tmp/program.log" 2>&1 &
program=$!
window=$(wait_for_window "Orvane Tarnwick")
[[ -z $(visible Error) ]] || fail "an error message besides the main window"
close_with "$window" Escape
# Without the driver library (or without an adapter) the same program says so in its error box and
# opens no window.
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 /usr/bin/Tarnwick >"$tmp/program.log" 2>&1 &
program=$!
box=$(wait_for_window Error)
[[ -z $(visible "Orvane Tarnwick") ]] || fail "the main window opened without the driver library"
close_with "$box" Return
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null || true
xvfb=""
step "Ran the installed program"

"${apt[@]}" remove --purge tarnwick >"$tmp/remove.log" 2>&1 || {
  cat "$tmp/remove.log"
  fail "apt-get remove --purge"
}
installed=0
! dpkg-query -W -f='${Status}' tarnwick 2>/dev/null | grep -q 'ok installed' ||
  fail "tarnwick is still installed"
# Every file of the package is gone; a folder of it may stay only while it holds something or
# belongs to another package as well.
while IFS= read -r path; do
  if [[ -d $path ]]; then
    [[ -n $(ls -A "$path") ]] || dpkg-query -S "$path" >/dev/null 2>&1 ||
      fail "the empty folder $path is left"
  elif [[ -e $path || -L $path ]]; then
    fail "$path is left"
  fi
done <"$tmp/files"
step "Removed"
echo "Package test passed in $((SECONDS - started)) s: $(basename "$deb")"
