#!/usr/bin/env bash
# Builds what people install into dist/ (or $DIST_DIR), each from a Release build of its own. Each
# kind of artefact is one function below, named on the command line; without names it makes all of
# them. Usage: package.sh [deb] [windows]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=${DIST_DIR:-$root/dist}
artefacts=(deb windows)

usage() {
  echo "usage: $0 [${artefacts[*]}]" >&2
  exit 2
}

# The Debian package: tarnwick_<version>_<arch>.deb, installed below /usr.
deb() {
  local build=${PACKAGE_BUILD_DIR:-$root/build-package}
  # dpkg-shlibdeps computes the package's dependencies; file and binutils serve CPack and strip.
  "$root/scripts/setup.sh" dpkg-dev file binutils
  # Debian's hardening flags (fortified functions, stack protector, read-only relocations bound
  # at start), as Debian's own packages are built; no debugging data, the program is stripped.
  local -x DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
  local cppflags cflags cxxflags ldflags
  cppflags=$(dpkg-buildflags --get CPPFLAGS)
  cflags=$(dpkg-buildflags --get CFLAGS)
  cxxflags=$(dpkg-buildflags --get CXXFLAGS)
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  # Only what the package holds is built: no tests, and installing does not build every target
  # (the benchmarks).
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_C_FLAGS="$cppflags $cflags" -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target Tarnwick packaging_files
  rm -rf "$build/cpack"
  (cd "$build" && cpack -G DEB -B "$build/cpack" >/dev/null)
  mkdir -p "$dist"
  rm -f "$dist"/tarnwick_*.deb
  cp "$build"/cpack/tarnwick_*.deb "$dist/"
  echo "Made $(ls "$dist"/tarnwick_*.deb)"
}

# The Windows installer and the portable zip of the same program, cross-built with mingw-w64 for
# $WINDOWS_ARCH (x86_64 when not set): tarnwick-<version>-windows-<arch>-setup.exe and .zip.
windows() {
  local arch=${WINDOWS_ARCH:-x86_64}
  local build=${WINDOWS_PACKAGE_BUILD_DIR:-$root/build-package-windows-$arch}
  local mingw
  case $arch in
    x86_64) mingw=g++-mingw-w64-x86-64-posix ;;
    i686) mingw=g++-mingw-w64-i686-posix ;;
    *) echo "$0: WINDOWS_ARCH is x86_64 or i686, not $arch" >&2; exit 2 ;;
  esac
  # The cross compiler, GoogleTest's sources (the cross build configures them, though it builds no
  # tests), and makensis, which builds Windows installers on Linux. CMake itself makes the zip.
  "$root/scripts/setup.sh" --only "$mingw" googletest nsis
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-$arch.cmake" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target windows_installer windows_zip
  mkdir -p "$dist"
  rm -f "$dist"/tarnwick-*-windows-"$arch"-setup.exe "$dist"/tarnwick-*-windows-"$arch".zip
  cp "$build"/packaging/windows/tarnwick-*-windows-"$arch"-setup.exe \
    "$build"/packaging/windows/tarnwick-*-windows-"$arch".zip "$dist/"
  echo "Made $(ls "$dist"/tarnwick-*-windows-"$arch"-setup.exe "$dist"/tarnwick-*-windows-"$arch".zip)"
}

selected=("$@")
((${#selected[@]})) || selected=("${artefacts[@]}")
for artefact in "${selected[@]}"; do
  [[ " ${artefacts[*]} " == *" $artefact "* ]] || usage
done
for artefact in "${selected[@]}"; do
  "$artefact"
done
