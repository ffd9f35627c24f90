#!/usr/bin/env bash
# Builds the Windows build's benchmarks in Release (build-bench-windows-x86_64/) and runs them under
# 64-bit Wine (cmake/wine-run.sh), the start-up one on a virtual display: a table of each on
# stdout, all tables together in a Markdown file, and the size of Tarnwick.exe of both
# architectures (the i686 one built in build-bench-windows-i686/ for its size only; 32-bit Wine
# does not run here). Benchmarks never decide whether a build passes.
# Usage: bench-windows.sh [--frames N] [--runs N] [--startup-runs N] [--markdown FILE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=400
runs=5
startup_runs=20
build=$root/build-bench-windows-x86_64
markdown=$build/bench-results.md
while (($#)); do
  case $1 in
    --frames) frames=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --startup-runs) startup_runs=$2; shift 2 ;;
    --markdown) markdown=$2; shift 2 ;;
    *) echo "usage: $0 [--frames N] [--runs N] [--startup-runs N] [--markdown FILE]" >&2; exit 2 ;;
  esac
done

"$root/scripts/setup.sh" --only g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
  wine wine64 xvfb xauth
for arch in x86_64 i686; do
  cmake -S "$root" -B "$root/build-bench-windows-$arch" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-$arch.cmake" \
    >/dev/null
done
cmake --build "$build" -j "$(nproc)" --target Tarnwick stream_timing_bench protocol_time_bench \
  startup_cost_bench >/dev/null
cmake --build "$root/build-bench-windows-i686" -j "$(nproc)" --target Tarnwick >/dev/null

# A display of its own for the start-up probes' windows: Xvfb picks a free number and says which.
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x720x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
end() {
  WINEPREFIX=$build/wine-prefix wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -f "$number_file"
}
trap end EXIT
for _ in $(seq 100); do
  [[ -s $number_file ]] && break
  sleep 0.1
done
DISPLAY=:$(head -1 "$number_file")
export DISPLAY

machine="$(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -1), Linux $(uname -r), $(wine --version 2>/dev/null)"
{
  echo "Run on $(date -u +%Y-%m-%d) with \`scripts/bench-windows.sh --frames $frames --runs $runs --startup-runs $startup_runs\`;"
  echo "machine: $machine; load average before: $(cut -d' ' -f1-3 /proc/loadavg)."
  echo
} >"$markdown"
echo "Machine: $machine"
echo

# The programs write their Markdown through Wine, which sees the Linux root as drive Z:.
unix_markdown=$(realpath "$markdown")
windows_markdown="Z:${unix_markdown//\//\\}"
run() { "$root/cmake/wine-run.sh" "$build/$1.exe" "${@:2}" --markdown "$windows_markdown"; }
# Windows has no pseudo-terminals: the stream and the commands go through the simulated library.
run stream_timing_bench --frames "$frames"
run protocol_time_bench --runs "$runs"
run startup_cost_bench --runs "$startup_runs"

# The program's size as built, and without its symbol table, as an installer would ship it.
{
  echo "### Size of Tarnwick.exe (Release)"
  echo
  echo "| Architecture | as built (bytes) | stripped (bytes) |"
  echo "|---|--:|--:|"
} >>"$markdown"
for arch in x86_64 i686; do
  program=$root/build-bench-windows-$arch/Tarnwick.exe
  stripped=$(mktemp)
  "$arch-w64-mingw32-strip" -o "$stripped" "$program"
  echo "| $arch | $(stat -c %s "$program") | $(stat -c %s "$stripped") |" >>"$markdown"
  echo "Tarnwick.exe ($arch): $(stat -c %s "$program") bytes, stripped $(stat -c %s "$stripped")"
  rm -f "$stripped"
done
after="load average after: $(cut -d' ' -f1-3 /proc/loadavg)."
printf '\n%s\n' "$after" >>"$markdown"
echo "$after"
echo "Markdown tables: $markdown"
