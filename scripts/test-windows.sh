#!/usr/bin/env bash
# Builds the Windows programs for both architectures and runs the 64-bit build's tests under Wine,
# through CTest. The 32-bit build is only built and linked: this machine's kernel does not run
# 32-bit programs, so 32-bit Wine cannot start here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-windows-x86_64

start=$SECONDS
"$root/scripts/build-windows.sh" i686
"$root/scripts/build-windows.sh" x86_64
echo "Windows builds (i686, x86_64) took $((SECONDS - start)) s; tests of x86_64 under Wine:"

status=0
(cd "$build" && ctest --output-on-failure -j "$(nproc)") || status=$?
# The run's Wine server and system processes end with it.
WINEPREFIX=$build/wine-prefix wineserver -k 2>/dev/null || true
exit "$status"
