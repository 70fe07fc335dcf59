#!/usr/bin/env bash
# Signs a Windows file in place with osslsigncode (Authenticode, SHA-256), with the
# certificate and key that J3_SIGN_CERT and J3_SIGN_KEY name (PEM or DER files); with
# J3_SIGN_TIMESTAMP, a time-stamp server's address, the signature outlives the
# certificate. The paths come from the environment, not from a command line written
# by someone else: NSIS's !finalize calls this with the file's name only.
# Usage: sign.sh FILE
set -euo pipefail
file=$1
: "${J3_SIGN_CERT:?J3_SIGN_CERT names no certificate}" "${J3_SIGN_KEY:?J3_SIGN_KEY names no key}"
args=(sign -h sha256 -n "J3-Tense" -certs "$J3_SIGN_CERT" -key "$J3_SIGN_KEY")
[[ -n "${J3_SIGN_TIMESTAMP:-}" ]] && args+=(-ts "$J3_SIGN_TIMESTAMP")
signed="$file.signed"
rm -f "$signed"
osslsigncode "${args[@]}" -in "$file" -out "$signed" >/dev/null
mv -f "$signed" "$file"
