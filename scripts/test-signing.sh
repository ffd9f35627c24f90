#!/usr/bin/env bash
# Proves signing: makes a code-signing certificate of its own with openssl, builds the Windows
# release files signed with it (scripts/package.sh windows, into a folder of its own), and checks
# with osslsigncode that the installer and both programs in the zip carry a valid signature of that
# certificate; and that without a certificate the same build makes them unsigned.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --only openssl osslsigncode unzip

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

openssl req -x509 -newkey rsa:3072 -nodes -sha256 -days 30 -subj "/CN=Tarnwick test signer" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
  -keyout "$tmp/key.pem" -out "$tmp/cert.pem" 2>"$tmp/openssl.log" ||
  { cat "$tmp/openssl.log"; fail "openssl made no certificate"; }

# Usage: files DIST: the installer and the programs unpacked from the zip, one a line.
files() {
  local dist=$1
  rm -rf "$dist/unpacked"
  unzip -q "$dist"/tarnwick-*-windows-*.zip -d "$dist/unpacked"
  ls "$dist"/tarnwick-*-windows-*-setup.exe "$dist"/unpacked/*/Tarnwick.exe "$dist"/unpacked/*/Tarnwick.com
}
verify() { osslsigncode verify -CAfile "$tmp/cert.pem" -in "$1" >"$tmp/verify.log" 2>&1; }

TARNWICK_SIGN_CERT=$tmp/cert.pem TARNWICK_SIGN_KEY=$tmp/key.pem DIST_DIR="$tmp/signed" \
  "$root/scripts/package.sh" windows >/dev/null
mapfile -t signed < <(files "$tmp/signed")
((${#signed[@]} == 3)) || fail "expected three Windows files, found: ${signed[*]}"
for file in "${signed[@]}"; do
  verify "$file" || { cat "$tmp/verify.log"; fail "$(basename "$file") has no valid signature"; }
  grep -q "Tarnwick test signer" "$tmp/verify.log" || fail "$(basename "$file") is not signed by the test's certificate"
  echo "signed and verified: $(basename "$file")"
done
# A changed byte breaks the signature.
cp "${signed[1]}" "$tmp/changed.exe"
printf '\x01' | dd of="$tmp/changed.exe" bs=1 seek=1024 conv=notrunc status=none
! verify "$tmp/changed.exe" || fail "a changed Tarnwick.exe still verifies"

env -u TARNWICK_SIGN_CERT -u TARNWICK_SIGN_KEY DIST_DIR="$tmp/unsigned" \
  "$root/scripts/package.sh" windows >/dev/null
mapfile -t unsigned < <(files "$tmp/unsigned")
for file in "${unsigned[@]}"; do
  ! verify "$file" || fail "$(basename "$file") is signed without a certificate given"
done
echo "Signing test passed"
