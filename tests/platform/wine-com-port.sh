#!/usr/bin/env bash
# Maps COM7 of a Windows build's Wine prefix to a pseudo-terminal with the Linux build's simulated
# servo on its other side, and COM8 to one whose other side reads nothing, for the COM-port tests;
# and ends it again.
# Usage: wine-com-port.sh start BUILD_FOLDER TEST_PROGRAM SERVO_PROGRAM
#        wine-com-port.sh stop BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
action=$1
build=$2
state=$build/com-port
prefix=$build/wine-prefix

case $action in
  start)
    program=$3
    servo=$4
    rm -rf "$state"
    mkdir -p "$state"
    # The prefix first, made as the tests' runner makes it, so that the port's link below stays.
    "$root/cmake/wine-run.sh" "$program" --gtest_list_tests >/dev/null
    # A session of its own, and no output of the test's: the servo outlives this set-up.
    setsid "$servo" --deaf-terminal >"$state/terminal" 2>/dev/null </dev/null &
    echo $! >"$state/pid"
    for _ in $(seq 100); do
      [[ $(wc -l <"$state/terminal") -ge 2 ]] && break
      sleep 0.1
    done
    terminal=$(sed -n 1p "$state/terminal")
    deaf=$(sed -n 2p "$state/terminal")
    if [[ -z $terminal || -z $deaf ]]; then
      echo "the simulated servo found no pseudo-terminal" >&2
      exit 1
    fi
    ln -sfn "$terminal" "$prefix/dosdevices/com7"
    ln -sfn "$deaf" "$prefix/dosdevices/com8"
    echo "COM7 is $terminal, COM8 $deaf"
    ;;
  stop)
    if [[ -f $state/pid ]]; then
      kill "$(cat "$state/pid")" 2>/dev/null || true
    fi
    rm -f "$prefix/dosdevices/com7" "$prefix/dosdevices/com8"
    rm -rf "$state"
    ;;
  *)
    echo "usage: $0 start BUILD_FOLDER TEST_PROGRAM SERVO_PROGRAM | stop BUILD_FOLDER" >&2
    exit 2
    ;;
esac
