#!/usr/bin/env bash
# Builds what people install into dist/ (or $DIST_DIR), from a Release build of its own. Each kind
# of artefact is one function below, named on the command line; without names it makes all of
# them. Usage: package.sh [deb]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=${DIST_DIR:-$root/dist}
artefacts=(deb)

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

selected=("$@")
((${#selected[@]})) || selected=("${artefacts[@]}")
for artefact in "${selected[@]}"; do
  [[ " ${artefacts[*]} " == *" $artefact "* ]] || usage
done
for artefact in "${selected[@]}"; do
  "$artefact"
done
