#!/bin/bash
# The checks inside the guest, on the kernel's own FTDI driver (ftdi_sio) and QEMU's chip, run by
# the guest's init on the host's root. Each step says its name; the first that fails
# says why and ends the run. The far side on the host (far_side.py) carries out what only it can:
# the plug, and what QEMU's trace shows. Usage: guest.sh SHARED_FOLDER
set -uo pipefail
shared=$1
# shellcheck source=/dev/null
. "$shared/setup" # tarnwick, rule, windows, wineprefix, parts
work=/tmp/work
mkdir -p "$work"
cd "$work" || exit 1
current=start
# The helpers of the tests that start the installed program and watch its window: wait_for_window
# and the virtual display, on $tmp and $program. Its step() gives way to this script's.
tmp=$work
# shellcheck source=../../scripts/lib/program-window.sh
. "$(dirname "$0")/../../scripts/lib/program-window.sh"

step() {
  current=$*
  local uptime
  read -r uptime _ </proc/uptime
  echo "guest: STEP $current (at $uptime s)"
}
fail() {
  echo "guest: FAILED: $current: $*"
  dmesg | tail -n 15 | sed 's/^/guest: kernel: /'
  exit 1
}

# Asks the far side for something; its answer after "ok" is in $answer.
requests=0
ask() {
  requests=$((requests + 1))
  local file=$shared/requests/$requests
  echo "$*" >"$file.new" && mv "$file.new" "$file.req"
  local waited=0
  until [[ -f $file.done ]]; do
    ((waited++ < 600)) || fail "the far side did not answer '$*'"
    sleep 0.05
  done
  answer=$(cat "$file.done")
  [[ $answer == ok* ]] || fail "$*: ${answer#failed: }"
  answer=${answer#ok }
}

# Waits up to $1 seconds for a condition (the rest of the arguments).
within() {
  local limit=$(($1 * 10))
  shift
  local waited=0
  until "$@"; do
    ((waited++ < limit)) || return 1
    sleep 0.1
  done
}
port_there() { [[ -c /dev/ttyUSB0 ]]; }
latency=/sys/bus/usb-serial/devices/ttyUSB0/latency_timer
port_gone() { [[ ! -e /dev/ttyUSB0 ]]; }

# The chip out and in through QEMU, waiting for the port to go and come. Wine's session, starting
# in the background, names the ports that are there when it scans them: the first unplug waits
# for it to have named the chip's.
unplug() {
  if [[ -n ${wine_session:-} ]]; then
    local waited=0
    until [[ -L $wineprefix/dosdevices/com5 ]] || ! kill -0 "$wine_session" 2>/dev/null; do
      ((waited++ < 1800)) || fail "Wine's session named no COM5 within 180 s"
      sleep 0.1
    done
  fi
  ask unplug
  within 30 port_gone || fail "/dev/ttyUSB0 still there 30 s after the unplug"
}
replug() {
  ask plug
  within 30 port_there || fail "no /dev/ttyUSB0 30 s after the replug"
}

# Runs the program with a time limit: status in $status, its output in out and err.
run() {
  timeout 120 "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
expect_success() {
  ((status == 0)) || fail "exit status $status, stderr: $err"
}
# A failure: not 0, the program's own message, and nothing reported as done.
expect_failure() {
  ((status != 0 && status != 124)) || fail "exit status $status (124: it hung), stderr: $err"
  [[ -n $err ]] || fail "exit status $status without a message"
  [[ -z $out ]] || fail "reported as done: $out"
}

# A copy of the program that another user may run: the build may lie where only its owner may
# enter (a home folder of mode 0700), so the copy lies in a folder that everyone may enter.
copy_for_users() {
  local folder
  folder=$(mktemp -d) && chmod 0755 "$folder" && cp "$tarnwick" "$folder/Tarnwick" &&
    chmod 0755 "$folder/Tarnwick" && echo "$folder/Tarnwick"
}

# The servo's factory block, as the simulated servo holds it at its start, and a file's settings
# (channel 5, dead band 100, travel 0 and 250, speed 7, a retractable servo that holds).
factory='00 01 00 00 0a 00 14 05 64 64 00 00 3c 85 40'
custom='04 09 00 09 64 01 32 27 00 fa ff 07 3c 2a 40'
written='04 01 00 00 64 01 32 27 00 fa ff 07 3c 2a 40' # with the servo's ID
bytes_of() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
write_bytes() { printf "$(echo "$2" | sed 's/\([0-9a-f][0-9a-f]\) */\\x\1/g')" >"$1"; }
# Reads the servo with the Linux program into the work folder's file NAME: it must hold BYTES.
expect_servo_holds() {
  run "$tarnwick" --read "$work/$1"
  expect_success
  [[ $(bytes_of "$work/$1") == "$2" ]] || fail "the servo holds $(bytes_of "$work/$1")"
}

# Debian's udev with the package's rule, as on a user's machine; once.
start_udev() {
  pgrep -x systemd-udevd >/dev/null && return
  cp "$rule" /lib/udev/rules.d/60-tarnwick.rules || fail "no rule at $rule"
  /lib/systemd/systemd-udevd --daemon || fail "udevd did not start"
  udevadm trigger --action=add --subsystem-match=tty --subsystem-match=usb-serial
  udevadm settle --timeout=30 || fail "udev did not settle"
}

command_line_checks() {
  step "the adapter's port appears"
  within 30 port_there || fail "no /dev/ttyUSB0 after 30 s"
  usb=$(readlink -f /sys/class/tty/ttyUSB0/device/../..)
  [[ $(cat "$usb/idVendor"):$(cat "$usb/idProduct") == 0403:6001 ]] ||
    fail "the chip is $(cat "$usb/idVendor"):$(cat "$usb/idProduct")"
  [[ $(basename "$(readlink -f /sys/class/tty/ttyUSB0/device/driver)") == ftdi_sio ]] ||
    fail "ttyUSB0 is not driven by ftdi_sio"
  echo "guest: the chip's latency timer before the program: $(cat $latency) ms"

  step "--read finds the port by the chip's USB IDs and reads the servo"
  file="$work/Grüße-設定.srv"
  ask mark first-read
  run "$tarnwick" --read "$file"
  expect_success
  [[ $(bytes_of "$file") == "$factory" ]] || fail "read $(bytes_of "$file")"

  step "the line settings reach the chip before the first byte of a request"
  ask line-before-data first-read
  echo "guest: $answer"

  step "the program set the chip's latency timer"
  [[ $(cat $latency) == 1 ]] || fail "latency_timer is $(cat $latency)"

  step "--write writes and verifies a file's settings"
  write_bytes "$work/custom.srv" "$custom"
  ln -s "$work/custom.srv" "$work/リンク.srv"
  run "$tarnwick" --write "$work/リンク.srv"
  expect_success
  expect_servo_holds after-write.srv "$written"

  step "--defaults restores the factory settings"
  run "$tarnwick" --defaults
  expect_success
  expect_servo_holds after-defaults.srv "$factory"

  step "unplugged: the program says that the adapter is not connected"
  unplug
  run "$tarnwick" --read "$file"
  ((status == 1)) || fail "exit status $status, stderr: $err"
  [[ $err == "A Dovan is not connected." ]] || fail "it said: $err"
  [[ $(bytes_of "$file") == "$factory" ]] || fail "the failed --read changed the file"

  step "replugged: it works again"
  replug
  run "$tarnwick" --read "$work/after-replug.srv"
  expect_success

  for command in write defaults; do
    step "unplugged in the middle of --$command: a failure, nothing reported as done"
    ask cut-on $command
    if [[ $command == write ]]; then
      run "$tarnwick" --write "$work/custom.srv"
    else
      run "$tarnwick" --defaults
    fi
    expect_failure
    echo "guest: --$command said: $err"
    within 30 port_gone || fail "/dev/ttyUSB0 still there 30 s after the unplug"
    replug
  done
}

udev_rule_checks() {
  step "the package's udev rule sets the latency timer when the adapter is plugged in"
  unplug
  start_udev
  replug
  udevadm settle --timeout=30 || fail "udev did not settle"
  [[ $(cat $latency) == 1 ]] || fail "latency_timer is $(cat $latency)"
  usb=$(readlink -f /sys/class/tty/ttyUSB0/device/../..)
  node=/dev/bus/usb/$(printf %03d "$(cat "$usb/busnum")")/$(printf %03d "$(cat "$usb/devnum")")
  [[ $(stat -c %G:%a "$node") == plugdev:660 ]] || fail "the USB device is $(stat -c %G:%a "$node")"
  [[ $(stat -c %G:%a /dev/ttyUSB0) == dialout:660 ]] ||
    fail "the port is $(stat -c %G:%a /dev/ttyUSB0)"

  step "a user in the groups dialout and plugdev reads the servo through /dev/ttyUSB0"
  # Where the host runs the test as a user who is not root, the guest may not read the host's
  # shadow files, which useradd would change; the guest's users need no passwords.
  rm -f /etc/shadow /etc/gshadow || fail "removing the shadow files"
  useradd --create-home --groups dialout,plugdev servouser || fail "useradd"
  home=/home/servouser
  local copy
  copy=$(copy_for_users) || fail "copying $tarnwick for other users"
  run runuser -u servouser -- "$copy" --port /dev/ttyUSB0 --read "$home/ポート.srv"
  expect_success
  run runuser -u servouser -- "$copy" --read "$home/Grüße.srv"
  expect_success
  [[ $(stat -c %U "$home/Grüße.srv") == servouser ]] || fail "the file is not the user's"
  run "$tarnwick" --read "$work/as-root.srv"
  expect_success
  [[ $(bytes_of "$home/Grüße.srv") == "$(bytes_of "$work/as-root.srv")" ]] ||
    fail "read $(bytes_of "$home/Grüße.srv"), root $(bytes_of "$work/as-root.srv")"
}

# The window, on a virtual display, driven with the keyboard as a user would.
# The stream's frames that reach the servo within 2 s, in $answer.
frames_in_two_seconds() {
  ask mark "$1"
  sleep 2
  ask frames-since "$1"
}
# Presses keys in a window; xdotool waits for the focus without a limit of its own.
press() {
  local window=$1
  shift
  timeout 30 xdotool windowfocus --sync "$window" key "$@" ||
    fail "could not press $* in \"$(xdotool getwindowname "$window")\"; visible: $(visible_titles)"
}
# Connects as a user does: Ctrl+C, then Enter in the Connect dialog with Enable cleared, which
# reads whichever servo answers.
connect() {
  press "$main" ctrl+c
  local dialog
  dialog=$(wait_for_window Connect) || fail "$dialog"
  press "$dialog" space Return
}
still_there() {
  kill -0 "$program" 2>/dev/null || fail "the program ended: $(cat "$tmp/program.log")"
  [[ -n $(visible "Orvane Tarnwick") ]] || fail "the window is gone"
}

# Starts the window on a virtual display, connects, and wants the stream's frames at the servo;
# the mark's name is $1.
start_window_and_connect() {
  start_virtual_display
  "$tarnwick" >"$tmp/program.log" 2>&1 &
  program=$!
  main=$(wait_for_window "Orvane Tarnwick") || fail "$main"
  connect
  sleep 1
  frames_in_two_seconds "$1"
  ((answer >= 10)) || fail "$answer frames in 2 s"
  echo "guest: $answer frames in 2 s"
}

window_checks() {
  step "the window: Connect, and the stream's frames reach the servo"
  start_window_and_connect connected

  step "the window: a hot unplug mid-stream leaves the window up, and the stream stops"
  unplug
  frames_in_two_seconds unplugged
  ((answer == 0)) || fail "$answer frames in 2 s after the unplug"
  still_there

  step "the window: Write without the adapter shows a failure box, and the window stays"
  press "$main" ctrl+w
  box=$(wait_for_window Error) || fail "$box"
  press "$box" Return
  still_there

  step "the window: replugged, Disconnect and Connect bring the stream back"
  replug
  # The window still counts as connected: Connect is offered after Disconnect.
  press "$main" ctrl+d
  connect
  sleep 1
  frames_in_two_seconds reconnected
  ((answer >= 10)) || fail "$answer frames in 2 s"
  echo "guest: $answer frames in 2 s"

  step "the window: Write writes and verifies"
  press "$main" ctrl+w
  box=$(wait_for_window Tarnwick) || fail "$box"
  [[ -z $(visible Error) ]] || fail "an error box"
  press "$box" Return
  still_there
  close_with "$main" alt+F4
  kill "$xvfb"
}

# The Windows program under Wine, through the same driver: Wine names /dev/ttyUSB0 COM5 (after
# COM1-4 for ttyS0-3).
# Wine's session (its server and system processes) takes a minute to start on the emulated
# processor: it starts at once, in the background, and stays for the Windows program's runs.
# Wine runs as the owner of its prefix, which the host made, with the port's group.
start_wine_session() {
  wine_as_owner=(runuser -u "$(stat -c %U "$wineprefix")" -g "$(stat -c %G "$wineprefix")"
    -G dialout -- env WINEPREFIX="$wineprefix" WINEARCH=win64 WINEDEBUG=-all
    WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8)
  "${wine_as_owner[@]}" wineserver --persistent </dev/null >/dev/null 2>&1
  "${wine_as_owner[@]}" wine wineboot </dev/null >"$work/wine-session.log" 2>&1 &
  wine_session=$!
}

wine_checks() {
  [[ -f $windows/Tarnwick.com ]] ||
    fail "no Windows program in $windows (scripts/build-windows.sh x86_64 makes it)"
  # Wine's loader fails on a program mapped from the 9p share: a copy in the tmpfs.
  mkdir -p /tmp/windows
  cp "$windows/Tarnwick.com" /tmp/windows/
  chmod -R a+rwX "$work"
  start_udev
  windows_program() {
    run "${wine_as_owner[@]}" wine /tmp/windows/Tarnwick.com "$@"
    out=${out//$'\r'/}
    err=${err//$'\r'/}
  }
  step "Wine: its session starts"
  local waited=0
  while kill -0 "$wine_session" 2>/dev/null; do
    ((waited++ < 1800)) || fail "Wine's session did not start within 180 s"
    sleep 0.1
  done

  step "Wine: --read through COM5"
  windows_program --port COM5 --read 'Z:\tmp\work\Wine-読む.srv'
  expect_success
  [[ $(readlink "$wineprefix/dosdevices/com5") == /dev/ttyUSB0 ]] ||
    fail "COM5 is $(readlink "$wineprefix/dosdevices/com5")"
  run "$tarnwick" --read "$work/as-root.srv"
  expect_success
  [[ $(bytes_of "$work/Wine-読む.srv") == "$(bytes_of "$work/as-root.srv")" ]] ||
    fail "read $(bytes_of "$work/Wine-読む.srv"), the Linux program $(bytes_of "$work/as-root.srv")"

  step "Wine: --write through COM5 writes and verifies"
  write_bytes "$work/wine-custom.srv" "$custom"
  run "$tarnwick" --defaults
  expect_success
  windows_program --port COM5 --write 'Z:\tmp\work\wine-custom.srv'
  expect_success
  expect_servo_holds after-wine-write.srv "$written"

  step "Wine: unplugged, the program says so"
  unplug
  windows_program --port COM5 --read 'Z:\tmp\work\Wine-読む.srv'
  ((status == 1)) || fail "exit status $status, stderr: $err"
  # Wine answers the missing device mostly as not found, but in this guest now and then with
  # another code of its own, which the program passes on with the port's name.
  [[ $err == "A Dovan is not connected." || $err == "The port COM5 "* ]] || fail "it said: $err"
  echo "guest: $err"
}

# Two chips: the servo's and a device that is not the adapter, which talks on its own (a GPS
# receiver) and sits first in the USB controller's order, whatever names the kernel gives them.
chip_of() { [[ -c /dev/$1 ]] && [[ $(cat "/sys/class/tty/$1/device/../../serial" 2>/dev/null) == "$2" ]]; }
adapters_checks() {
  start_udev
  # The servo's chip goes out first: plugged since the machine's start when this part runs first,
  # or replugged by an earlier part.
  if [[ ${parts%% *} == adapters ]]; then
    within 30 port_there || fail "no /dev/ttyUSB0 after 30 s"
  fi
  if [[ -e /dev/ttyUSB0 ]]; then unplug; fi
  step "two chips, the other device's named ttyUSB0: --read finds the servo on ttyUSB1"
  ask plug-talker 1
  within 30 chip_of ttyUSB0 TALKER01 || fail "the talking chip is not ttyUSB0"
  ask plug 2
  within 30 chip_of ttyUSB1 SERVO001 || fail "the servo's chip is not ttyUSB1"
  udevadm settle --timeout=30 || fail "udev did not settle"
  run "$tarnwick" --read "$work/two-chips.srv"
  expect_success
  [[ $err == *ttyUSB1* ]] || fail "it did not say which port it used: $err"
  echo "guest: $err"

  step "--list-ports lists both chips with their serial numbers"
  run "$tarnwick" --list-ports
  expect_success
  echo "$out" | sed 's/^/guest: /'
  [[ $out == *ttyUSB0*TALKER01* && $out == *ttyUSB1*SERVO001* ]] || fail "listed: $out"

  step "the window: Connect reaches the servo behind the other device"
  start_window_and_connect two-chips
  close_with "$main" alt+F4
  kill "$xvfb"

  step "a user outside dialout is told why it may not open the port"
  rm -f /etc/shadow /etc/gshadow
  useradd --create-home outsider || fail "useradd"
  local copy
  copy=$(copy_for_users) || fail "copying $tarnwick for other users"
  run runuser -u outsider -- "$copy" --port /dev/ttyUSB1 --read /home/outsider/x.srv
  ((status == 1)) || fail "exit status $status, stderr: $err"
  [[ $err == *dialout* && $err == *ttyUSB1* ]] || fail "it said: $err"
  echo "guest: $err"

  step "a serial terminal holding the port: in use, with its name"
  script -qfc "picocom --quiet --baud 9600 /dev/ttyUSB1" /dev/null </dev/null >/dev/null 2>&1 &
  local terminal=$!
  within 30 pgrep -x picocom >/dev/null || fail "picocom did not start"
  sleep 1
  run "$tarnwick" --port /dev/ttyUSB1 --read "$work/held.srv"
  pkill -x picocom
  wait "$terminal" 2>/dev/null
  ((status == 1)) || fail "exit status $status, stderr: $err"
  [[ $err == *picocom* ]] || fail "it said: $err"
  echo "guest: $err"

  step "the servo's chip named ttyUSB0, the other second: --read finds the servo"
  ask unplug-talker
  unplug
  ask plug 2
  within 30 chip_of ttyUSB0 SERVO001 || fail "the servo's chip is not ttyUSB0"
  ask plug-talker 1
  within 30 chip_of ttyUSB1 TALKER01 || fail "the talking chip is not ttyUSB1"
  run "$tarnwick" --read "$work/two-chips-again.srv"
  expect_success
  [[ $err == *ttyUSB0* ]] || fail "it did not say which port it used: $err"
  [[ $(bytes_of "$work/two-chips-again.srv") == "$(bytes_of "$work/two-chips.srv")" ]] ||
    fail "read $(bytes_of "$work/two-chips-again.srv"), before $(bytes_of "$work/two-chips.srv")"
}

# Each part, or those that TARNWICK_VM_PARTS named on the host.
[[ " $parts " == *" wine "* ]] && start_wine_session
for part in $parts; do
  case $part in
    command-line) command_line_checks ;;
    udev-rule) udev_rule_checks ;;
    window) window_checks ;;
    wine) wine_checks ;;
    adapters) adapters_checks ;;
    *) fail "no part $part" ;;
  esac
done
echo "guest: PASSED"
