#!/usr/bin/env bash
# Runs a command in a desktop session of its own, as a Linux desktop gives one to its programs: a
# display server (a virtual X display, or a headless Wayland compositor with --wayland), a session
# bus on which the accessibility bus starts when asked for, and a private runtime folder. Ends all
# of it afterwards and exits with the command's status.
# usage: desktop-session.sh [--x11|--wayland] -- command [arguments]
set -euo pipefail
server=x11
case ${1:-} in
  --x11) server=x11; shift ;;
  --wayland) server=wayland; shift ;;
esac
[[ ${1:-} == -- ]] && shift
(($#)) || { echo "usage: $0 [--x11|--wayland] -- command [arguments]" >&2; exit 2; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime

# The virtual X display: the X11 session's display server, and the Wayland compositor's screen.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$runtime/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $runtime/display ]] && break
  sleep 0.1
done
[[ -s $runtime/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(<"$runtime/display")

if [[ $server == wayland ]]; then
  # Weston shows its output in a window of the virtual display and takes its keyboard and mouse
  # from there: a seat, as every desktop has (its headless backend has none, and Qt's Wayland
  # client crashes when a dialog closes without one). Its clients see only Wayland.
  export WAYLAND_DISPLAY=wayland-test
  weston --backend=x11-backend.so --use-pixman --no-config --socket="$WAYLAND_DISPLAY" \
    --idle-time=0 --width=1024 --height=768 >"$runtime/weston.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    [[ -S $runtime/$WAYLAND_DISPLAY ]] && break
    sleep 0.1
  done
  [[ -S $runtime/$WAYLAND_DISPLAY ]] || { cat "$runtime/weston.log" >&2; echo "weston did not start" >&2; exit 1; }
  # Where the compositor's output shows, for a screenshot of the session.
  export SESSION_X_DISPLAY=$DISPLAY
  unset DISPLAY
  export QT_QPA_PLATFORM=wayland
else
  export QT_QPA_PLATFORM=xcb
fi

# The session bus; the accessibility bus is started on it by D-Bus activation when first asked for.
dbus-daemon --session --nofork --address="unix:path=$runtime/bus" --print-address=4 \
  4>"$runtime/bus.address" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $runtime/bus.address ]] && break
  sleep 0.1
done
[[ -s $runtime/bus.address ]] || { echo "the session bus did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/bus

status=0
"$@" || status=$?
exit "$status"
