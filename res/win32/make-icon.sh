#!/usr/bin/env bash
# Joins PNG images into one Windows icon file, each image kept as PNG data, which Windows reads
# from Vista on. Usage: make-icon.sh out.ico image.png...
set -euo pipefail
out=$1
shift

# A number as little-endian bytes: le VALUE BYTES.
le() {
  local value=$1 bytes=$2 i
  for ((i = 0; i < bytes; i++)); do
    printf "\\x$(printf %02x $(((value >> (8 * i)) & 0xFF)))"
  done
}

# The width and height stored in a PNG's header, big-endian at bytes 16 and 20.
png_side() {
  od -An -tu1 -j"$2" -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'
}

{
  le 0 2          # reserved
  le 1 2          # type: icon
  le $# 2         # number of images
  offset=$((6 + 16 * $#))
  for image in "$@"; do
    if [[ $(head -c 8 "$image" | od -An -tx1 | tr -d ' \n') != 89504e470d0a1a0a ]]; then
      echo "$0: $image is not a PNG image" >&2
      exit 1
    fi
    width=$(png_side "$image" 16)
    height=$(png_side "$image" 20)
    size=$(stat -c %s "$image")
    le $((width % 256)) 1  # 256 pixels are written as 0
    le $((height % 256)) 1
    le 0 1                 # no palette
    le 0 1                 # reserved
    le 1 2                 # planes
    le 32 2                # bits per pixel
    le "$size" 4
    le "$offset" 4
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.tmp"
mv "$out.tmp" "$out"
