#!/usr/bin/env bash
# Builds what people install into dist/ (or $DIST_DIR), each from a Release build of its own, and
# SHA256SUMS of all of them beside them. Each kind of artefact is one function below, named on the
# command line; without names it makes all of them. Usage: package.sh [deb] [windows]
#
# Every clean build of one commit makes the same bytes, wherever the checkout lies and whoever builds
# it when: every time stamp is SOURCE_DATE_EPOCH's (the last commit's time when it is not set), no
# build path gets into a program, and files are made with the same permissions.
# With TARNWICK_SIGN_CERT and TARNWICK_SIGN_KEY naming PEM files (a code-signing certificate and
# its unencrypted key), the Windows programs and the installer are signed with Authenticode; with
# TARNWICK_SIGN_TIMESTAMP_URL as well, a time-stamping service countersigns them (over the network).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=${DIST_DIR:-$root/dist}
artefacts=(deb windows)

umask 022
export TZ=UTC
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  # Whoever owns the checkout: only a time is read from it.
  SOURCE_DATE_EPOCH=$(git -c safe.directory='*' -C "$root" log -1 --format=%ct 2>/dev/null) ||
    # A source tree without its history: the release date in the release notes.
    SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' "$root/packaging/linux/changelog" |
      head -n 1)" +%s)
fi
export SOURCE_DATE_EPOCH

signing=()
if [[ -n ${TARNWICK_SIGN_CERT:-}${TARNWICK_SIGN_KEY:-} ]]; then
  for file in "${TARNWICK_SIGN_CERT:-}" "${TARNWICK_SIGN_KEY:-}"; do
    [[ -n $file && -r $file ]] || {
      echo "$0: signing needs both TARNWICK_SIGN_CERT and TARNWICK_SIGN_KEY, readable PEM files;" \
        "given: '${TARNWICK_SIGN_CERT:-}' and '${TARNWICK_SIGN_KEY:-}'" >&2
      exit 2
    }
  done
  signing=(-DTARNWICK_SIGN_CERT="$(realpath "$TARNWICK_SIGN_CERT")"
    -DTARNWICK_SIGN_KEY="$(realpath "$TARNWICK_SIGN_KEY")"
    -DTARNWICK_SIGN_TIMESTAMP_URL="${TARNWICK_SIGN_TIMESTAMP_URL:-}")
else
  # A build folder that signed before makes unsigned files now.
  signing=(-DTARNWICK_SIGN_CERT= -DTARNWICK_SIGN_KEY= -DTARNWICK_SIGN_TIMESTAMP_URL=)
fi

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
  # The build paths are mapped by the project itself (dpkg's own mapping names the folder that the
  # script is started from, and none when its name has a blank).
  local -x DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath"
  local -x DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
  local cppflags cflags cxxflags ldflags
  cppflags=$(dpkg-buildflags --get CPPFLAGS)
  cflags=$(dpkg-buildflags --get CFLAGS)
  cxxflags=$(dpkg-buildflags --get CXXFLAGS)
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  # Only what the package holds is built: no tests, and installing does not build every target
  # (the benchmarks).
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTARNWICK_MAP_BUILD_PATHS=ON -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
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
  # tests), makensis, which builds Windows installers on Linux, zip, and osslsigncode, which signs.
  "$root/scripts/setup.sh" --only "$mingw" googletest nsis zip osslsigncode
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTARNWICK_MAP_BUILD_PATHS=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-$arch.cmake" "${signing[@]}" >/dev/null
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

# Checked with: cd dist && sha256sum -c SHA256SUMS
(
  cd "$dist"
  shopt -s nullglob
  releases=(tarnwick_*.deb tarnwick-*-windows-*-setup.exe tarnwick-*-windows-*.zip)
  rm -f SHA256SUMS
  if ((${#releases[@]})); then
    printf '%s\n' "${releases[@]}" | LC_ALL=C sort | xargs -d '\n' sha256sum -- >SHA256SUMS
  fi
)
echo "Made $dist/SHA256SUMS"
