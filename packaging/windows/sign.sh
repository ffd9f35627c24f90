#!/usr/bin/env bash
# Signs Windows programs in place with Authenticode (SHA-256). Usage: sign.sh CERT KEY FILE...
# CERT and KEY are PEM files. With SIGN_TIMESTAMP_URL, that time-stamping service countersigns
# over the network, so the signature outlives the certificate; otherwise the signing time is
# SIGN_TIME (seconds since 1970), so that one key signs the same input into the same bytes.
# SIGN_TOOL names osslsigncode.
set -euo pipefail
cert=$1
key=$2
shift 2
when=()
if [[ -n ${SIGN_TIMESTAMP_URL:-} ]]; then
  when=(-ts "$SIGN_TIMESTAMP_URL")
elif [[ -n ${SIGN_TIME:-} ]]; then
  when=(-time "$SIGN_TIME")
fi
for file in "$@"; do
  rm -f "$file.signed"
  "${SIGN_TOOL:-osslsigncode}" sign -certs "$cert" -key "$key" -h sha256 -n "Orvane Tarnwick" \
    "${when[@]}" -in "$file" -out "$file.signed" >/dev/null ||
    { rm -f "$file.signed"; echo "sign.sh: could not sign $file with $cert" >&2; exit 1; }
  mv "$file.signed" "$file"
done
