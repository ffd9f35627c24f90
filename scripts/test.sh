#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. With --sanitize, then runs them again
# under the sanitizers (scripts/test-sanitizers.sh). Then builds the Windows programs and runs
# their tests under Wine (scripts/test-windows.sh). With --package, last builds the Debian package,
# installs, starts and removes it (scripts/test-package.sh), does the same in a Debian 13 root
# (scripts/test-package-debian13.sh), then with the Windows installer under Wine and checks the
# portable zip (scripts/test-installer.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=0
package=0
for option in "$@"; do
  case $option in
    --sanitize) sanitize=1 ;;
    --package) package=1 ;;
    *) echo "usage: $0 [--sanitize] [--package]" >&2; exit 2 ;;
  esac
done
"$root/scripts/setup.sh" --tests
"$root/scripts/build.sh"
# The virtual-machine test (tests/vm) runs the Windows program under Wine as well.
"$root/scripts/build-windows.sh" x86_64
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)")
if ((sanitize)); then
  "$root/scripts/test-sanitizers.sh"
fi
"$root/scripts/test-windows.sh"
if ((package)); then
  "$root/scripts/test-package.sh"
  "$root/scripts/test-package-debian13.sh"
  "$root/scripts/test-installer.sh"
fi
