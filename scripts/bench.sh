#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/, or $BENCH_BUILD_DIR) and runs them all: a table
# of each on stdout, and all tables together in a Markdown file. Benchmarks never decide whether a
# build passes. Usage: bench.sh [--frames N] [--runs N] [--markdown FILE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
frames=400
runs=5
markdown=$build/bench-results.md
while (($#)); do
  case $1 in
    --frames) frames=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --markdown) markdown=$2; shift 2 ;;
    *) echo "usage: $0 [--frames N] [--runs N] [--markdown FILE]" >&2; exit 2 ;;
  esac
done

"$root/scripts/setup.sh"
BUILD_DIR=$build BUILD_TYPE=Release "$root/scripts/build.sh" -DBUILD_TESTING=OFF >/dev/null

machine="$(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -1), Linux $(uname -r)"
{
  echo "Run on $(date -u +%Y-%m-%d) with \`scripts/bench.sh --frames $frames --runs $runs\`;"
  echo "machine: $machine."
  echo
} >"$markdown"
echo "Machine: $machine"
echo
# Every benchmark program: each prints its table and adds it to the Markdown file. The stream and
# the servo commands are measured over both links: the simulated library and the serial port.
for program in "$build"/bench/*_bench; do
  links=()
  case $(basename "$program") in
    stream_timing_bench) options=(--frames "$frames"); links=(library serial) ;;
    protocol_time_bench) options=(--runs "$runs"); links=(library serial) ;;
    *) options=() ;;
  esac
  if ((${#links[@]})); then
    for link in "${links[@]}"; do
      "$program" "${options[@]}" --link "$link" --markdown "$markdown"
    done
  else
    "$program" "${options[@]}" --markdown "$markdown"
  fi
done
echo "Markdown tables: $markdown"
