#!/bin/bash
# The checks inside the guest, on the kernel's own FTDI driver (ftdi_sio) and QEMU's chip, run by
# the guest's init on the host's root. Each step says its name; the first that fails
# says why and ends the run. The far side on the host (far_side.py) carries out what only it can:
# the plug, and what QEMU's trace shows. Usage: guest.sh SHARED_FOLDER
set -uo pipefail
shared=$1
# shellcheck source=/dev/null
. "$shared/setup" # program, rule, windows
work=/tmp/work
mkdir -p "$work"
cd "$work" || exit 1
current=start

step() {
  current=$*
  local uptime
  read -r uptime _ </proc/uptime
  echo "guest: STEP $current (at $uptime s)"
}
fail() {
  echo "guest: FAILED: $current: $*"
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
port_gone() { [[ ! -e /dev/ttyUSB0 ]]; }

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

# The servo's factory block, as the simulated servo holds it at its start, and a file's settings
# (channel 5, dead band 100, travel 0 and 250, speed 7, a retractable servo that holds).
factory='00 01 00 00 0a 00 14 05 64 64 00 00 3c 85 40'
custom='04 09 00 09 64 01 32 27 00 fa ff 07 3c 2a 40'
written='04 01 00 00 64 01 32 27 00 fa ff 07 3c 2a 40' # with the servo's ID
bytes_of() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
write_bytes() { printf "$(echo "$2" | sed 's/\([0-9a-f][0-9a-f]\) */\\x\1/g')" >"$1"; }

step "the adapter's port appears"
within 30 port_there || fail "no /dev/ttyUSB0 after 30 s"
usb=$(readlink -f /sys/class/tty/ttyUSB0/device/../..)
[[ $(cat "$usb/idVendor"):$(cat "$usb/idProduct") == 0403:6001 ]] ||
  fail "the chip is $(cat "$usb/idVendor"):$(cat "$usb/idProduct")"
[[ $(basename "$(readlink -f /sys/class/tty/ttyUSB0/device/driver)") == ftdi_sio ]] ||
  fail "ttyUSB0 is not driven by ftdi_sio"
latency=/sys/bus/usb-serial/devices/ttyUSB0/latency_timer
echo "guest: the chip's latency timer before the program: $(cat $latency) ms"

step "--read finds the port by the chip's USB IDs and reads the servo"
file="$work/Grüße-設定.srv"
ask mark first-read
run "$program" --read "$file"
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
run "$program" --write "$work/リンク.srv"
expect_success
run "$program" --read "$work/after-write.srv"
expect_success
[[ $(bytes_of "$work/after-write.srv") == "$written" ]] ||
  fail "the servo holds $(bytes_of "$work/after-write.srv")"

step "--defaults restores the factory settings"
run "$program" --defaults
expect_success
run "$program" --read "$work/after-defaults.srv"
expect_success
[[ $(bytes_of "$work/after-defaults.srv") == "$factory" ]] ||
  fail "the servo holds $(bytes_of "$work/after-defaults.srv")"

step "unplugged: the program says that the adapter is not connected"
ask unplug
within 30 port_gone || fail "/dev/ttyUSB0 still there 30 s after the unplug"
for language in "C.UTF-8|A Dovan is not connected." "de_DE.UTF-8|Dovan Einheit nicht angeschlossen." \
  "ja_JP.UTF-8|Dovanが接続されていません"; do
  run env LC_ALL="${language%%|*}" "$program" --read "$file"
  ((status == 1)) || fail "exit status $status in ${language%%|*}, stderr: $err"
  [[ $err == "${language#*|}" ]] || fail "in ${language%%|*} it said: $err"
done
[[ $(bytes_of "$file") == "$factory" ]] || fail "the failed --read changed the file"

step "replugged: it works again"
ask plug
within 30 port_there || fail "no /dev/ttyUSB0 30 s after the replug"
run "$program" --read "$work/after-replug.srv"
expect_success

for command in write defaults; do
  step "unplugged in the middle of --$command: a failure, nothing reported as done"
  ask cut-on $command
  if [[ $command == write ]]; then
    run "$program" --write "$work/custom.srv"
  else
    run "$program" --defaults
  fi
  expect_failure
  echo "guest: --$command said: $err"
  within 30 port_gone || fail "/dev/ttyUSB0 still there 30 s after the unplug"
  ask plug
  within 30 port_there || fail "no /dev/ttyUSB0 30 s after the replug"
done

step "the package's udev rule sets the latency timer when the adapter is plugged in"
ask unplug
within 30 port_gone || fail "/dev/ttyUSB0 still there 30 s after the unplug"
cp "$rule" /lib/udev/rules.d/60-tarnwick.rules || fail "no rule at $rule"
/lib/systemd/systemd-udevd --daemon || fail "udevd did not start"
ask plug
within 30 port_there || fail "no /dev/ttyUSB0 30 s after the replug"
udevadm settle --timeout=30 || fail "udev did not settle"
[[ $(cat $latency) == 1 ]] || fail "latency_timer is $(cat $latency)"
usb=$(readlink -f /sys/class/tty/ttyUSB0/device/../..)
node=/dev/bus/usb/$(printf %03d "$(cat "$usb/busnum")")/$(printf %03d "$(cat "$usb/devnum")")
[[ $(stat -c %G:%a "$node") == plugdev:660 ]] || fail "the USB device is $(stat -c %G:%a "$node")"
[[ $(stat -c %G:%a /dev/ttyUSB0) == dialout:660 ]] ||
  fail "the port is $(stat -c %G:%a /dev/ttyUSB0)"

step "a user in the groups dialout and plugdev reads the servo through /dev/ttyUSB0"
useradd --create-home --groups dialout,plugdev servouser || fail "useradd"
home=/home/servouser
run runuser -u servouser -- "$program" --port /dev/ttyUSB0 --read "$home/ポート.srv"
expect_success
run runuser -u servouser -- "$program" --read "$home/Grüße.srv"
expect_success
[[ $(stat -c %U "$home/Grüße.srv") == servouser ]] || fail "the file is not the user's"
# What the write cut off after its packet left there.
[[ $(bytes_of "$home/Grüße.srv") == "$written" ]] || fail "read $(bytes_of "$home/Grüße.srv")"

echo "guest: PASSED"
