#!/usr/bin/env bash
# Makes the guest's kernel and initramfs in IMAGE_DIR, once: Debian's kernel package, fetched
# with apt and unpacked, never installed here, and a busybox initramfs with the modules that the
# guest needs and its /init (init.sh). Usage: make-image.sh IMAGE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
image=$1
# Made again when this script or the guest's init changes.
stamp=$(cat "$0" "$here/init.sh" | sha256sum | cut -d' ' -f1)
[[ -f $image/ready && $(cat "$image/ready") == "$stamp" ]] && exit 0
rm -rf "$image/initramfs" "$image/ready"
mkdir -p "$image"

if [[ ! -f $image/vmlinuz || ! -d $image/kernel ]]; then
  rm -rf "$image/download" "$image/kernel" "$image/vmlinuz"
  mkdir -p "$image/download"
  # The kernel package that linux-image-amd64 stands for on this release; a machine whose apt
  # has no package lists yet gets them first.
  kernel_package() {
    apt-cache depends linux-image-amd64 2>/dev/null |
      sed -n 's/^ *Depends: \(linux-image-[^ ]*\)$/\1/p' | head -n 1
  }
  package=$(kernel_package)
  if [[ -z $package ]]; then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get -o DPkg::Lock::Timeout=900 update >/dev/null
    package=$(kernel_package)
  fi
  [[ -n $package ]] || { echo "apt knows no linux-image-amd64" >&2; exit 1; }
  (cd "$image/download" && apt-get download "$package") >"$image/download.log" 2>&1 ||
    { cat "$image/download.log" >&2; exit 1; }
  dpkg -x "$image"/download/*.deb "$image/unpacked"
  mkdir -p "$image/kernel"
  mv "$image"/unpacked/lib/modules/* "$image/kernel/"
  cp "$image"/unpacked/boot/vmlinuz-* "$image/vmlinuz"
  rm -rf "$image/download" "$image/unpacked"
fi

# The USB host controller (QEMU's xhci), the serial driver, virtio's 9p and the overlay, in
# the order in which they depend on each other; the package has no modules.dep before depmod.
modules=(usb-common usbcore xhci-hcd xhci-pci usbserial ftdi_sio
         virtio_ring virtio virtio_pci_modern_dev virtio_pci_legacy_dev virtio_pci
         9pnet 9pnet_virtio netfs fscache 9p overlay)
root=$image/initramfs
mkdir -p "$root"/{bin,modules,proc,sys,dev,host,upper,newroot}
cp /bin/busybox "$root/bin/busybox"
cp "$here/init.sh" "$root/init"
chmod +x "$root/init"
for module in "${modules[@]}"; do
  file=$(find "$image/kernel" -name "$module.ko*" | head -n 1)
  [[ -n $file ]] || { echo "the kernel package has no module $module" >&2; exit 1; }
  case $file in
    *.xz) xz -dc "$file" >"$root/modules/$module.ko" ;;
    *.zst) zstd -qdc "$file" >"$root/modules/$module.ko" ;;
    *) cp "$file" "$root/modules/$module.ko" ;;
  esac
  echo "$module" >>"$root/modules/order"
done
(cd "$root" && find . | busybox cpio -o -H newc 2>/dev/null | gzip -1) >"$image/initramfs.gz"
rm -rf "$root"
echo "$stamp" >"$image/ready"
