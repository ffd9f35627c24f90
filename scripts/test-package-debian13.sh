#!/usr/bin/env bash
# Proves the Debian package on Debian 13 ("trixie"), the stable release that users install today,
# whichever release this machine runs: in a fresh Debian 13 root made with debootstrap, apt installs
# the package and fetches its dependencies (Qt 6.8) from Debian 13; the installed program, run by a
# user who is not root, reads the simulated servo and opens its window on a virtual display of this
# machine; Debian 13's lintian finds no errors in it; and purging the package leaves nothing in
# that root.
# The root is made once per build folder and kept there as a tarball; every run unpacks a fresh copy
# of it and fetches Debian 13's current package lists, so that a later change there shows here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PACKAGE_BUILD_DIR:-$root/build-package}
dist=${DIST_DIR:-$root/dist}
export PACKAGE_BUILD_DIR=$build DIST_DIR=$dist
release=trixie
qt=6.8

"$root/scripts/setup.sh" debootstrap
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Debian's archive as this machine's apt reaches it (one-line or deb822 sources), and its
# security archive if it names one; deb.debian.org when it names none.
sources() {
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
    2>/dev/null | sed -n -e 's/^deb \(\[[^]]*\] \)\?\([^ ]*\).*/\2/p' -e 's/^URIs: *//p' |
    tr ' ' '\n'
}
mirror=$(sources | grep -m1 -E '^https?://.*/debian/?$' || true)
mirror=${mirror:-http://deb.debian.org/debian}
security=$(sources | grep -m1 -E '^https?://.*/debian-security/?$' || true)

tmp=$(mktemp -d)
target=$tmp/root
mounts=()
program=""
xvfb=""
# Unmounts what the test mounted in the root, the last first; the root is deleted only when nothing
# is mounted in it any more, so that deleting it cannot reach into this machine's /dev.
cleanup() {
  local i
  if [[ -n $program ]]; then kill "$program" 2>/dev/null || true; fi
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    "${sudo[@]}" umount "${mounts[i]}" 2>/dev/null || "${sudo[@]}" umount -l "${mounts[i]}" || true
  done
  if grep -qF " $target" /proc/self/mounts; then
    echo "Still mounted in $target, which is kept:" >&2
    grep -F " $target" /proc/self/mounts >&2
  else
    "${sudo[@]}" rm -rf "$tmp"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# shellcheck source=lib/program-window.sh
source "$root/scripts/lib/program-window.sh"
# Commands in the root run as root there; the program runs as the user nobody, with a home folder.
in_target=("${sudo[@]}" chroot "$target")
home=/tmp/home
as_user=("${sudo[@]}" chroot --userspec=65534:65534 "$target" env HOME="$home")
sim=/opt/tarnwick-sim
# shellcheck source=lib/installed-package.sh
source "$root/scripts/lib/installed-package.sh"
bind() {
  "${sudo[@]}" mkdir -p "$target$2"
  "${sudo[@]}" mount --bind "$1" "$target$2"
  mounts+=("$target$2")
}
# Everything in the root but what apt and dpkg keep for themselves, and the mounted folders.
files_in_root() {
  "${sudo[@]}" find "$target" -xdev \( -path "$target/var/lib/apt" -o -path "$target/var/lib/dpkg" \
    -o -path "$target/var/cache" -o -path "$target/var/log" -o -path "$target/tmp" \
    -o -path "$target/proc" -o -path "$target/sys" -o -path "$target/dev" \) -prune -o -print |
    sed "s|^$target||" | sort
}

started=$SECONDS

# The simulated adapter is built here; Debian 13's C library, being newer, runs it as well.
build_package
step "Package built"

# The root as debootstrap makes it, without the packages that it downloaded.
cache=$build/debian-$release-root.tar.gz
# In memory: dpkg writes some 20000 files there, and deleting them afterwards is unmounting it.
mkdir -p "$target"
"${sudo[@]}" mount -t tmpfs -o mode=755 tarnwick-debian13 "$target"
mounts+=("$target")
if [[ -s $cache ]]; then
  "${sudo[@]}" tar -C "$target" -xzf "$cache"
  step "Debian 13 root unpacked from $cache"
else
  "${sudo[@]}" debootstrap --variant=minbase "$release" "$target" "$mirror" \
    >"$tmp/debootstrap.log" 2>&1 || {
    cat "$tmp/debootstrap.log"
    fail "debootstrap $release from $mirror"
  }
  "${sudo[@]}" chroot "$target" apt-get clean
  "${sudo[@]}" tar -C "$target" -czf - . >"$cache.$$"
  mv "$cache.$$" "$cache"
  step "Debian 13 root made from $mirror and kept in $cache"
fi

# The root reaches the archive, as a Debian 13 machine does, with its updates and security updates.
{
  echo "deb $mirror $release main"
  echo "deb $mirror $release-updates main"
  if [[ -n $security ]]; then echo "deb $security $release-security main"; fi
} | "${sudo[@]}" tee "$target/etc/apt/sources.list" >/dev/null
"${sudo[@]}" cp -L /etc/resolv.conf "$target/etc/resolv.conf"
"${sudo[@]}" mount -t proc proc "$target/proc"
mounts+=("$target/proc")
"${sudo[@]}" mount -t sysfs sysfs "$target/sys"
mounts+=("$target/sys")
bind /dev /dev
bind /dev/pts /dev/pts
# The virtual display's socket, for the program inside.
[[ -d /tmp/.X11-unix ]] || "${sudo[@]}" install -d -m 1777 /tmp/.X11-unix
bind /tmp/.X11-unix /tmp/.X11-unix
"${sudo[@]}" install -d -o 65534 -g 65534 "$target$home"
"${sudo[@]}" install -d "$target$sim"
"${sudo[@]}" cp -a "$build"/sim/libftd2xx.so* "$target$sim/"
"${sudo[@]}" cp "$deb" "$target/tmp/"
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -y)

"${in_target[@]}" "${apt[@]}" update >"$tmp/update.log" 2>&1 || {
  cat "$tmp/update.log"
  fail "apt-get update in the Debian 13 root"
}
"${in_target[@]}" "${apt[@]}" install "/tmp/$(basename "$deb")" >"$tmp/install.log" 2>&1 || {
  cat "$tmp/install.log"
  fail "apt-get install in the Debian 13 root"
}
# Debian 13's lintian, whose checks are newer than this machine's: errors fail, the rest is shown.
"${in_target[@]}" "${apt[@]}" install --no-install-recommends lintian >"$tmp/lintian-install.log" 2>&1 || {
  cat "$tmp/lintian-install.log"
  fail "apt-get install lintian in the Debian 13 root"
}
status=0
"${in_target[@]}" lintian --fail-on error --display-info "/tmp/$(basename "$deb")" \
  >"$tmp/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$tmp/lintian.log" || true
((status == 0)) || fail "Debian 13's lintian reports errors"
qt_version=$("${in_target[@]}" dpkg-query -W -f='${db:Status-Abbrev}${Version}\n' 'libqt6core6*' |
  sed -n 's/^ii *//p')
[[ $qt_version == "$qt".* ]] || fail "Qt $qt_version installed, not Debian 13's Qt $qt"
# What the package recommends exists in Debian 13 as well: apt installed it (one of each choice).
IFS=, read -ra recommended <<<"$(dpkg-deb -f "$deb" Recommends)"
for choice in "${recommended[@]}"; do
  read -ra names <<<"$(sed 's/([^)]*)//g; s/|/ /g' <<<"$choice")"
  states=$("${in_target[@]}" dpkg-query -W -f='${db:Status-Abbrev}\n' "${names[@]}" 2>&1 || true)
  grep -q '^ii' <<<"$states" || fail "apt did not install $choice, which the package recommends"
done
installed_files "$(basename "$(dpkg-deb -c "$deb" | grep -o '[^/]*\.metainfo\.xml$')")"
files_in_root >"$tmp/installed"
step "Installed with Qt $qt_version"

installed_command_line "$deb"
step "Ran the installed command line"
installed_window
step "Ran the installed program"

"${in_target[@]}" "${apt[@]}" remove --purge tarnwick >"$tmp/remove.log" 2>&1 || {
  cat "$tmp/remove.log"
  fail "apt-get remove --purge in the Debian 13 root"
}
installed_purged
# Nor did purging make anything new.
files_in_root >"$tmp/purged"
comm -13 "$tmp/installed" "$tmp/purged" >"$tmp/new"
[[ ! -s $tmp/new ]] || fail "purging made files: $(head "$tmp/new")"
step "Removed"
echo "Debian 13 package test passed in $((SECONDS - started)) s: $(basename "$deb"), Qt $qt_version"
