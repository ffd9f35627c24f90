#!/usr/bin/env bash
# Builds and runs the tests under the sanitizers, each in a build folder of its own: every test
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and the tests labelled
# "threads" under ThreadSanitizer (build-tsan/). Any report fails its test and so the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --tests

# No initialization-order check: the globals' order is fixed on purpose (TARNWICK_GLOBAL_ORDER), and
# a start-up test looks at a global before its construction to prove that order.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

# Usage: run_under <sanitizers> <build folder> <targets to build, or ""> [ctest arguments]
run_under() {
  local sanitizers=$1 build=$2 targets=$3
  shift 3
  echo "Tests under -fsanitize=$sanitizers in $build"
  BUILD_DIR=$build BUILD_TYPE=Debug BUILD_TARGETS=$targets "$root/scripts/build.sh" \
    -DTARNWICK_SANITIZE="$sanitizers"
  (cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@")
}

run_under address,undefined "$root/build-asan" ""
# Only the programs whose cases the label selects are built.
run_under thread "$root/build-tsan" threads_tests -L threads
