#!/usr/bin/env bash
# Proves that the release files are reproducible: builds them twice with scripts/package.sh, from
# two clean clones of this checkout's last commit in different folders (the second's name with a
# blank and non-ASCII letters), one after the other, the second with another umask and time zone,
# and compares the two dist/ folders byte for byte. On a difference it shows diffoscope's report
# of it and fails. What is not committed is not part of it.
# Usage: check-reproducible.sh [deb] [windows]   (what package.sh makes; all by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --only git diffoscope

commit=$(git -c safe.directory='*' -C "$root" rev-parse HEAD)
tmp=$(mktemp -d)
keep=0
cleanup() {
  if ((keep)); then
    echo "Kept both builds in $tmp" >&2
  else
    rm -rf "$tmp"
  fi
}
trap cleanup EXIT

# Usage: build FOLDER [environment...]: a clean clone of the commit in FOLDER, and its release files
# in FOLDER/dist.
build() {
  local folder=$1 started=$SECONDS
  shift
  mkdir -p "$(dirname "$folder")"
  git -c safe.directory='*' clone --quiet --no-checkout "$root" "$folder"
  git -C "$folder" checkout --quiet --detach "$commit"
  # Only the clone's own commit sets the time, and nothing that this shell has made decides.
  env -u SOURCE_DATE_EPOCH "$@" DIST_DIR="$folder/dist" "$folder/scripts/package.sh" "${artefacts[@]}"
  echo "Built in $folder in $((SECONDS - started)) s"
}

artefacts=("$@")
first=$tmp/first/tarnwick
second="$tmp/second/Übung 設定/tarnwick"
build "$first"
(umask 077 && build "$second" TZ=Asia/Tokyo)

status=0
for file in "$first"/dist/*; do
  name=$(basename "$file")
  if [[ ! -f $second/dist/$name ]]; then
    echo "DIFFERENT: only the first build made $name"
    status=1
  elif cmp -s "$file" "$second/dist/$name"; then
    echo "same bytes: $name ($(sha256sum <"$file" | cut -c1-16)...)"
  else
    echo "DIFFERENT: $name"
    diffoscope --text - --max-text-report-size 262144 --exclude-directory-metadata=recursive "$file" "$second/dist/$name" || true
    status=1
  fi
done
for file in "$second"/dist/*; do
  [[ -f $first/dist/$(basename "$file") ]] || {
    echo "DIFFERENT: only the second build made $(basename "$file")"
    status=1
  }
done
if ((status)); then
  keep=1
  echo "FAILED: the two builds of $commit differ" >&2
  exit 1
fi
echo "Reproducible: both builds of $commit made the same bytes"
