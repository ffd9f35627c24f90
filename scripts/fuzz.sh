#!/usr/bin/env bash
# Builds the fuzzers with clang, the product instrumented for coverage and under AddressSanitizer
# and UndefinedBehaviorSanitizer (build-fuzz/, or $FUZZ_BUILD_DIR), runs each for a bounded time
# from its corpus in tests/fuzz/corpus/<name>/, and merges what it found back into that corpus,
# keeping only the inputs that add coverage. Prints a table; fails when a fuzzer found a fault,
# whose input it keeps in build-fuzz/artifacts/. Usage: fuzz.sh [seconds per fuzzer, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
fuzzers=(settings_file reply_check)

"$root/scripts/setup.sh" clang libclang-rt-14-dev
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DTARNWICK_SANITIZE=address,undefined -DTARNWICK_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${fuzzers[@]/%/_fuzzer}"

mkdir -p "$build/artifacts" "$build/logs"
report="| Fuzzer | Seconds | Runs | Edges (cov) | Features (ft) | Corpus before | Corpus after | Faults |"
report+=$'\n|---|--:|--:|--:|--:|--:|--:|---|'
failed=0
for name in "${fuzzers[@]}"; do
  program=$build/tests/fuzz/${name}_fuzzer
  corpus=$root/tests/fuzz/corpus/$name
  found=$build/found/$name
  merged=$build/merged/$name
  log=$build/logs/$name.log
  rm -rf "$found" "$merged"
  mkdir -p "$corpus" "$found" "$merged"
  before=$(find "$corpus" -type f | wc -l)

  echo "fuzzing $name for $seconds s"
  status=ok
  "$program" -max_total_time="$seconds" -max_len=64 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$found" "$corpus" >"$log" 2>&1 || {
    status="fault, see $log"
    failed=1
  }
  # Keep a small corpus: only the inputs that add coverage, old and new together.
  "$program" -merge=1 "$merged" "$corpus" "$found" >"$build/logs/$name-merge.log" 2>&1
  rm -rf "$corpus"
  mv "$merged" "$corpus"

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+[[:space:]]+DONE ' "$log" | tail -1 || true)
  cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.*ft: \([0-9]*\).*/\1/p' <<<"$last")
  after=$(find "$corpus" -type f | wc -l)
  report+=$'\n'"| $name | $seconds | ${runs:-?} | ${cov:-?} | ${ft:-?} | $before | $after | $status |"
done
echo
echo "$report"
exit "$failed"
