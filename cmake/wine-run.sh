#!/usr/bin/env bash
# Runs a Windows program of a cross-compiled build under 64-bit Wine: the builds' emulator for
# CTest, and usable by hand. The Wine prefix lives in the build folder (the nearest folder above
# the program that holds a CMakeCache.txt); the first run makes it, under a lock, so that tests
# started side by side wait for it rather than each making their own.
# Usage: wine-run.sh program.exe [arguments...]
#        wine-run.sh --session build-folder    (makes the prefix and starts the run's Wine server and
#                                               Wine's own processes, before a run's first program)
set -euo pipefail
if (($# < 1)) || { [[ $1 == --session ]] && (($# != 2)); }; then
  echo "usage: $0 program.exe [arguments...] | --session build-folder" >&2
  exit 2
fi
if [[ $1 == --session ]]; then
  program=
  build=$(cd "$2" && pwd)
else
  program=$1
  shift
  build=$(cd "$(dirname "$program")" && pwd)
fi
until [[ -f $build/CMakeCache.txt ]]; do
  if [[ $build == / ]]; then
    echo "$0: ${program:-$build} is not inside a build folder" >&2
    exit 2
  fi
  build=$(dirname "$build")
done

export WINEPREFIX=$build/wine-prefix
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# Without Mono and Gecko: nothing here needs them, and Wine would offer to install them.
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

# On Windows a read-only file stays read-only for administrators too. Root on Linux would write it
# anyway, so Wine runs without the capabilities that override file permissions.
run=()
if [[ $(id -u) -eq 0 ]] && command -v setpriv >/dev/null &&
  setpriv --inh-caps=-dac_override,-dac_read_search \
    --bounding-set=-dac_override,-dac_read_search true 2>/dev/null; then
  run=(setpriv --inh-caps=-dac_override,-dac_read_search
    --bounding-set=-dac_override,-dac_read_search)
fi

(
  flock 9
  if [[ ! -f $WINEPREFIX/.made ]]; then
    rm -rf "$WINEPREFIX"
    "${run[@]}" wineboot --init </dev/null >/dev/null 2>&1 9>&-
    # Its server ends a few seconds after it; the run's own server, below, takes its place.
    "${run[@]}" wineserver -w 9>&-
    touch "$WINEPREFIX/.made"
  fi
  # One server for a whole test run: it stays five minutes after the last program, so that
  # programs never start while it shuts down. Its output goes nowhere near the programs' own,
  # and like every process that outlives the lock it does not inherit the lock's file. A program
  # that runs outside the lock may have started a server of its own just now: that one serves.
  new_server=false
  if ! "${run[@]}" wineserver -k0 2>/dev/null 9>&-; then
    "${run[@]}" wineserver --persistent=300 </dev/null >/dev/null 2>&1 9>&- ||
      "${run[@]}" wineserver -k0 9>&- || {
      echo "$0: no Wine server for $WINEPREFIX" >&2
      exit 1
    }
    new_server=true
  fi
  # The test display has no window manager: Wine places, activates and hides the windows itself
  # rather than wait for one (it would wait two seconds each time a window hides). The first
  # program on a new server also boots Wine's session (wineboot, services and the devices they
  # start), which programs that start meanwhile wait for: one program does it here, under the
  # lock, so that no test's program starts in the middle of it.
  if [[ ! -f $WINEPREFIX/.unmanaged ]]; then
    "${run[@]}" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
      </dev/null >/dev/null 2>&1 9>&-
    touch "$WINEPREFIX/.unmanaged"
  elif $new_server; then
    "${run[@]}" wine reg query 'HKCU\Software\Wine\X11 Driver' /v Managed \
      </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$build/wine-prefix.lock"
[[ -n $program ]] || exit 0

# Wine's system processes, started along with the program, inherit its output and keep it open
# after the program has ended. So the program writes to files, shown once it has ended, with the
# C runtime's CR LF line ends as LF, which CTest and the test listing read.
output=$(mktemp)
errors=$(mktemp)
show() {
  sed 's/\r$//' "$output"
  sed 's/\r$//' "$errors" >&2
  rm -f "$output" "$errors"
}
trap 'show; exit 143' TERM INT
# With TARNWICK_WINE_TRACE=folder, each start leaves a line in folder/starts.log, and one that
# fails leaves its whole output there too (with WINEDEBUG set, Wine's own lines among it).
start() {
  started=$(date +%s.%N)
  status=0
  "${run[@]}" wine "$program" "$@" </dev/null >"$output" 2>"$errors" || status=$?
  seconds=$(awk "BEGIN { printf \"%.2f\", $(date +%s.%N) - $started }")
  if [[ -n ${TARNWICK_WINE_TRACE:-} ]]; then
    mkdir -p "$TARNWICK_WINE_TRACE"
    echo "$started $seconds s $$ status=$status out=$(stat -c%s "$output")" \
      "err=$(stat -c%s "$errors") $(basename "$program") $*" >>"$TARNWICK_WINE_TRACE/starts.log"
    if ((status != 0)); then
      cp "$output" "$TARNWICK_WINE_TRACE/failed-$$-$started.out"
      cp "$errors" "$TARNWICK_WINE_TRACE/failed-$$-$started.err"
    fi
  fi
}
start "$@"
# Now and then (twice in about 1,900 test starts on 2026-12-12; none in the 694 traced on
# 2026-12-13) a program under Wine ended with a failure and without a byte of output, also a test
# that passed every other time. Such a start is tried once more and said so, with its status and
# time; a test that fails prints why and is not tried again, and a program that fails at every
# start fails the second time as well.
if ((status != 0)) && [[ ! -s $output && ! -s $errors ]]; then
  echo "$0: $(basename "$program") ended with status $status and no output after $seconds s;" \
    "started again" >&2
  start "$@"
fi
trap - TERM INT
show
exit "$status"
