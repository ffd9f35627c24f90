#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR); extra arguments go to cmake's configure step.
# With BUILD_TARGETS set (names separated by blanks), builds just those.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
targets=()
if [[ -n ${BUILD_TARGETS:-} ]]; then
  read -ra names <<<"$BUILD_TARGETS"
  targets=(--target "${names[@]}")
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
