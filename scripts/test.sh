#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. With --sanitize, then runs them again
# under the sanitizers (scripts/test-sanitizers.sh). Then builds the Windows programs and runs
# their tests under Wine (scripts/test-windows.sh). With --package, last builds the Debian package,
# installs, starts and removes it (scripts/test-package.sh), does the same in a Debian 13 root
# (scripts/test-package-debian13.sh), then with the Windows installer under Wine and checks the
# portable zip (scripts/test-installer.sh), and signs the Windows files with a certificate of its
# own (scripts/test-signing.sh). Each step's time is shown when it ends, and all of them at the end.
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

times=()
started=$SECONDS
# Usage: timed NAME COMMAND...: runs the command and notes how long it took.
timed() {
  local name=$1 begun=$SECONDS
  shift
  "$@"
  times+=("$(printf '%-34s %4d s' "$name" $((SECONDS - begun)))")
  echo "test.sh: $name took $((SECONDS - begun)) s"
}
summary() {
  local status=$? line
  echo "test.sh: the steps' times$( ((status)) && echo ", until the failure")":
  for line in "${times[@]}"; do echo "  $line"; done
  printf '  %-34s %4d s\n' "all" $((SECONDS - started))
}
trap summary EXIT

timed "installing what is missing" "$root/scripts/setup.sh" --tests
timed "building" "$root/scripts/build.sh"
# The virtual-machine test (tests/vm) runs the Windows program under Wine as well.
timed "building the Windows programs" "$root/scripts/build-windows.sh" x86_64
run_tests() { (cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)"); }
timed "the tests" run_tests
if ((sanitize)); then
  timed "the tests under the sanitizers" "$root/scripts/test-sanitizers.sh"
fi
timed "the Windows tests under Wine" "$root/scripts/test-windows.sh"
if ((package)); then
  timed "the Debian package" "$root/scripts/test-package.sh"
  timed "the Debian package on Debian 13" "$root/scripts/test-package-debian13.sh"
  timed "the Windows installer and zip" "$root/scripts/test-installer.sh"
  timed "signing the Windows files" "$root/scripts/test-signing.sh"
fi
