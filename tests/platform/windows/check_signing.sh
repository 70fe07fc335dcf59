#!/usr/bin/env bash
# Signing, with a throw-away certificate made here: sign.sh signs both programs, the
# installer made with it signs itself and the uninstaller it writes (NSIS's !finalize
# and !uninstfinalize), and osslsigncode verifies each of them against the certificate;
# an unsigned program does not verify, so the check can fail.
# Usage: check_signing.sh WINE_RUN PREFIX SIGN MAKENSIS INSTALLER_NSI ICON VERSION PROGRAM64 PROGRAM32
set -euo pipefail
run=$1 prefix=$2 sign=$3 makensis=$4 script=$5 icon=$6 version=$7 program64=$8 program32=$9
root=$(cd "$(dirname "$0")/../../.." && pwd)  # the licence and notices the installer packs
for tool in osslsigncode openssl; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }; done
export WINEPREFIX=$prefix WINEDEBUG=-all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
verify() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=J3-Tense test signer" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
export J3_SIGN_CERT=$work/cert.pem J3_SIGN_KEY=$work/key.pem

cp "$program64" "$work/j3-tense-64.exe"
cp "$program32" "$work/j3-tense-32.exe"
verify "$work/j3-tense-64.exe" && fail "an unsigned program verifies"
for file in "$work"/j3-tense-64.exe "$work"/j3-tense-32.exe; do
  "$sign" "$file"
  verify "$file" || { cat "$work/verify.log"; fail "$(basename "$file") does not verify once signed"; }
done

"$makensis" -V2 -DVERSION="$version" -DPROGRAM64="$work/j3-tense-64.exe" -DPROGRAM32="$work/j3-tense-32.exe" \
  -DICON="$icon" -DLICENCE="$root/LICENSE" -DNOTICES="$root/packaging/linux/copyright" -DSIZE64_KB=1 -DSIZE32_KB=1 \
  -DOUTFILE="$work/j3-tense-setup.exe" -DSIGN="$sign" "$script" >/dev/null
verify "$work/j3-tense-setup.exe" || { cat "$work/verify.log"; fail "the installer does not verify"; }

# The uninstaller exists only once installed: silently, into a folder of this test.
folder='C:\j3-signing-test'
"$run" "$work/j3-tense-setup.exe" /S /CurrentUser "/D=$folder"
installed=$(winepath -u "$folder")
for file in j3-tense.exe uninstall.exe; do
  verify "$installed/$file" || { cat "$work/verify.log"; fail "the installed $file does not verify"; }
done
"$run" "$installed/uninstall.exe" /CurrentUser /S
wineserver -w
[[ ! -e "$installed" ]] || fail "the uninstaller left $installed"
echo "the programs, the installer and its uninstaller are signed and verify"
