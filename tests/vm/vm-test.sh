#!/usr/bin/env bash
# The adapter through a real USB driver: a virtual machine (QEMU, TCG) runs Debian's kernel, whose
# ftdi_sio drives QEMU's emulated FTDI chip; the chip's far side is the simulated servo on a
# pseudo-terminal here (far_side.py between them). The guest sees this machine's root read-only
# with a tmpfs over it and runs guest.sh in it, against the programs just built, wherever they lie.
#
#   vm-test.sh TARNWICK SIM_SERIAL_SERVO UDEV_RULE WORK_DIR WINDOWS_BUILD_DIR
#
# TARNWICK_VM_PARTS="command-line udev-rule window wine adapters" names the parts to run (all by default).
#
# WORK_DIR keeps the guest's image (made once) and the last run's logs: the guest's console, QEMU's
# trace of the chip's line settings, and the far side's log. On failure it says which step failed
# and where these are.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd -P)
program=$(realpath "$1")
sim_servo=$(realpath "$2")
rule=$(realpath "$3")
work=$(realpath -m "$4")
windows=$(realpath -m "$5")
run=$work/run
# The whole run's limit, for a guest that hangs.
limit=${TARNWICK_VM_TIMEOUT:-840}

fail() {
  echo "vm-test: FAILED: $*" >&2
  echo "vm-test: kept: $run/console.log, $run/qemu-trace.log, $run/far-side.log" >&2
  exit 1
}

started=$(date +%s)
mkdir -p "$work"
"$here/make-image.sh" "$work/image" || fail "making the guest's image in $work/image"
echo "vm-test: image ready after $(($(date +%s) - started)) s"

# The Wine prefix for the Windows program in the guest, made here once: Wine would take minutes
# for it on the guest's emulated processor.
parts=${TARNWICK_VM_PARTS:-command-line udev-rule window wine adapters}
prefix=$work/wine-prefix
if [[ " $parts " == *" wine "* && ! -f $prefix/.made ]]; then
  rm -rf "$prefix"
  WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    wineboot --init </dev/null >/dev/null 2>&1 || fail "making a Wine prefix in $prefix"
  WINEPREFIX=$prefix wineserver -w
  touch "$prefix/.made"
  echo "vm-test: Wine prefix ready after $(($(date +%s) - started)) s"
fi

rm -rf "$run"
mkdir -p "$run/shared/requests"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

"$sim_servo" >"$run/servo-terminal" 2>"$run/servo.log" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $run/servo-terminal ]] && break
  sleep 0.05
done
[[ -s $run/servo-terminal ]] || fail "starting the simulated servo (sim_serial_servo)"

python3 "$here/far_side.py" "$run" "$(head -n 1 "$run/servo-terminal")" 2>"$run/far-side.err" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $run/chip-terminal ]] && break
  sleep 0.05
done
[[ -s $run/chip-terminal ]] || fail "starting the far side (far_side.py): $(cat "$run/far-side.err")"

# The guest's script, and the folders that it needs at the paths they have here, which its own /tmp
# and /run would otherwise hide: parents before their children, a folder inside another left out.
echo "$here/guest.sh" >"$run/shared/script"
for folder in "$(realpath "$here/../..")" "$(dirname "$program")" "$(dirname "$rule")" "$windows" \
  "$prefix"; do
  if [[ -d $folder ]]; then echo "$folder"; fi
done | LC_ALL=C sort -u | awk 'kept == "" || index($0, kept "/") != 1 { print; kept = $0 }' \
  >"$run/shared/keep"

# What the guest's checks need to know, quoted for its shell: paths may hold blanks.
printf '%s=%q\n' tarnwick "$program" rule "$rule" windows "$windows" wineprefix "$prefix" \
  parts "$parts" >"$run/shared/setup"

qemu_arguments=(
  -accel tcg -machine q35 -cpu max,smap=off -smp 2 -m 2048 -no-reboot -display none
  -kernel "$work/image/vmlinuz" -initrd "$work/image/initramfs.gz"
  -append "console=ttyS0 quiet loglevel=4 panic=-1"
  -serial "file:$run/console.log"
  -qmp "unix:$run/qmp.sock,server=on,wait=off"
  -virtfs "local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap"
  -virtfs "local,path=$run/shared,mount_tag=shared,security_model=none"
  -device qemu-xhci,id=xhci
  -chardev "serial,id=chip,path=$(cat "$run/chip-terminal")"
  -device usb-serial,id=adapter,bus=xhci.0,chardev=chip,serial=SERVO001
  -chardev "serial,id=talker,path=$(cat "$run/talker-terminal")"
  -trace "usb_serial_set_*" -trace usb_xhci_xfer_start -D "$run/qemu-trace.log"
  -pidfile "$run/qemu.pid"
)
qemu-system-x86_64 "${qemu_arguments[@]}" 2>"$run/qemu.err" &
qemu=$!
pids+=($qemu)
booted=$(date +%s)
while kill -0 "$qemu" 2>/dev/null; do
  if (($(date +%s) - booted > limit)); then
    kill "$qemu" 2>/dev/null || true
    fail "the guest did not end within $limit s; its last step: $(grep '^guest: STEP' "$run/console.log" | tail -n 1)"
  fi
  sleep 0.5
done
wait "$qemu" || fail "QEMU: $(cat "$run/qemu.err")"
touch "$run/qemu.ended"
echo "vm-test: the guest ran for $(($(date +%s) - booted)) s, $(($(date +%s) - started)) s in all"

# The serial console ends its lines with CR LF.
tr -d '\r' <"$run/console.log" >"$run/console.txt"
grep '^guest: ' "$run/console.txt" >&2 || true
if ! grep -qx 'guest: PASSED' "$run/console.txt"; then
  failed=$(grep "^guest: FAILED" "$run/console.txt" | head -n 1 || true)
  [[ -n $failed ]] || failed="the guest did not finish its checks"
  fail "${failed#guest: FAILED: }"
fi
echo "vm-test: passed"
