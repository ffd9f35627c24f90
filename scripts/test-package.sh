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

"$root/scripts/setup.sh" lintian appstream desktop-file-utils xdotool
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
# The package is installed on this machine, and the program runs as the user running the test.
target=""
in_target=()
as_user=(env)
sim=$build/sim
home=$tmp
# shellcheck source=lib/installed-package.sh
source "$root/scripts/lib/installed-package.sh"

started=$SECONDS

build_package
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
# The metadata and the desktop entry at their validators' strictest: any remark fails, down to
# AppStream's pedantic ones.
appstreamcli validate --pedantic --strict --no-net "${metainfo[0]}" >"$tmp/appstream.log" 2>&1 ||
  status=$?
cat "$tmp/appstream.log"
((status == 0)) && ! grep -qE '^[EWIP]: ' "$tmp/appstream.log" ||
  fail "appstreamcli validate --pedantic has remarks on $(basename "${metainfo[0]}")"
desktop=$tmp/content/usr/share/applications/tarnwick.desktop
desktop-file-validate "$desktop" >"$tmp/desktop.log" 2>&1 || status=$?
cat "$tmp/desktop.log"
((status == 0)) && [[ ! -s $tmp/desktop.log ]] || fail "desktop-file-validate has remarks on $desktop"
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
installed_files "$(basename "${metainfo[0]}")"
step "Installed"

installed_command_line "$deb"
step "Ran the installed command line"

installed_window
step "Ran the installed program"

"${apt[@]}" remove --purge tarnwick >"$tmp/remove.log" 2>&1 || {
  cat "$tmp/remove.log"
  fail "apt-get remove --purge"
}
installed=0
installed_purged
step "Removed"
echo "Package test passed in $((SECONDS - started)) s: $(basename "$deb")"
