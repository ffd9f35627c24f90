#!/usr/bin/env bash
# Builds the Windows programs from Linux with mingw-w64 into build-windows-<arch>/, installing
# what is missing first. The programs and the simulated driver library Ftd2xx.dll land
# side by side at the top of that folder. Extra arguments go to cmake's configure step.
# Usage: build-windows.sh [x86_64|i686] [cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=x86_64
case ${1:-} in
  x86_64 | i686) arch=$1; shift ;;
  -*|"") ;;
  *) echo "usage: $0 [x86_64|i686] [cmake arguments...]" >&2; exit 2 ;;
esac
build=$root/build-windows-$arch

# The cross compilers with POSIX threads, GoogleTest's sources, and 64-bit Wine (32-bit Wine
# needs a kernel that runs 32-bit programs; the 32-bit build is only built here).
"$root/scripts/setup.sh" --only g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest \
  wine wine64 xvfb xauth

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-$arch.cmake" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
