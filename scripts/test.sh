#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. With --sanitize, then runs them again
# under the sanitizers (scripts/test-sanitizers.sh). Then builds the Windows programs and runs
# their tests under Wine (scripts/test-windows.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case ${1:-} in
  "" | --sanitize) ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)")
if [[ ${1:-} == --sanitize ]]; then
  "$root/scripts/test-sanitizers.sh"
fi
"$root/scripts/test-windows.sh"
