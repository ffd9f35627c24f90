#!/bin/busybox sh
# The guest's first process: loads the modules, puts a tmpfs over the host's root (shared
# read-only over 9p), mounts the shared folder at /tarnwick-shared, and runs the guest's script
# with that as its root, so that the programs under test are the host's own, with the host's
# libraries. The shared folder names the script ("script") and the host's folders that the test
# needs at their own paths ("keep", one a line), which the guest's own /tmp and /run would hide.
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev

say() { echo "guest: $*" >/dev/console; }
fail() {
  say "FAILED: start-up: $*"
  poweroff -f
}

for module in $(cat /modules/order); do
  insmod "/modules/$module.ko" || fail "insmod $module"
done

# The host's root does not change while the guest runs: its pages may be kept.
mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=loose,msize=512000 hostroot /host ||
  fail "the host's root over 9p"
mount -t tmpfs -o mode=755 upper /upper
mkdir -p /upper/data /upper/work
mount -t overlay -o lowerdir=/host,upperdir=/upper/data,workdir=/upper/work overlay /newroot ||
  fail "the overlay"
shared=/tarnwick-shared
mkdir -p "/newroot$shared"
mount -t 9p -o trans=virtio,version=9p2000.L,cache=none,msize=512000 shared "/newroot$shared" ||
  fail "the shared folder"
read -r script <"/newroot$shared/script" || fail "no script named in the shared folder"
kept=0
while IFS= read -r folder; do
  kept=$((kept + 1))
  mkdir -p "/kept/$kept"
  mount -o bind "/newroot$folder" "/kept/$kept" || fail "keeping $folder"
done <"/newroot$shared/keep"
mount -t proc proc /newroot/proc
mount -t sysfs sys /newroot/sys
mount -t devtmpfs dev /newroot/dev
mkdir -p /newroot/dev/pts /newroot/dev/shm
mount -t devpts -o gid=5,mode=620,ptmxmode=666 devpts /newroot/dev/pts
mount -t tmpfs -o mode=1777 shm /newroot/dev/shm
mount -t tmpfs -o mode=1777 tmp /newroot/tmp
mount -t tmpfs -o mode=755 run /newroot/run
kept=0
while IFS= read -r folder; do
  kept=$((kept + 1))
  mkdir -p "/newroot$folder"
  mount -o move "/kept/$kept" "/newroot$folder" || fail "putting back $folder"
done <"/newroot$shared/keep"

say "running $script"
# The overlay becomes the root, not a chroot, which udev refuses to work in. The machine ends
# when the script has.
exec switch_root /newroot /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  /bin/bash -c '/bin/bash "$0" "$1" </dev/console >/dev/console 2>&1
    echo "guest: script ended with status $?" >/dev/console
    sync
    echo o >/proc/sysrq-trigger
    sleep 60' "$script" "$shared"
