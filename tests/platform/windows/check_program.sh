#!/usr/bin/env bash
# A Windows program as a file: a 64-bit or 32-bit GUI program that needs nothing but system
# DLLs, holding its four dialogs, every bitmap, the cursor, the trophy as its one
# icon and its version, as windres reads them back out of it.
# Usage: check_program.sh PROGRAM OBJDUMP WINDRES VERSION BITMAP_COUNT 64|32
set -euo pipefail
program=$1 objdump=$2 windres=$3 version=$4 bitmaps=$5 bits=$6
fail() { echo "FAIL: $*"; exit 1; }

headers=$("$objdump" -p "$program")
# The optional header's magic: 020b for PE32+ (64-bit), 010b for PE32 (32-bit).
magic=$([[ $bits == 64 ]] && echo 020b || echo 010b)
grep -q "^Magic.*$magic" <<<"$headers" || fail "not a $bits-bit program"
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"
# The DLLs every Windows has; anything else would have to be shipped beside it.
system=" comctl32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll winmm.dll "
while read -r dll; do
  [[ "$system" == *" ${dll,,} "* ]] || fail "needs $dll, which is not a system DLL"
  echo "imports $dll"
done < <(awk '/DLL Name:/ { print $3 }' <<<"$headers")

script=$("$windres" -i "$program" -O rc)
for dialog in MAINDLG MENSDLG PASSDLG ABTDLG; do
  grep -q "^\"$dialog\" DIALOG " <<<"$script" || fail "no dialog $dialog"
done
# What a screen reader says for a control is its text: each picture button names what
# it shows, in every dialog.
while IFS='|' read -r dialog id text; do
  line=$(sed -n "/^\"$dialog\" DIALOG/,/^END/p" <<<"$script" | grep -E "^ *CONTROL \"[^\"]*\", $id, \"BUTTON\"" || true)
  [[ "$line" == *"CONTROL \"$text\", $id,"* ]] || fail "$dialog control $id does not read \"$text\": ${line:-missing}"
done <<'EOF2'
MAINDLG|101|Active Voice
MAINDLG|102|Passive Voice
MAINDLG|103|Exit
MAINDLG|104|About
MAINDLG|106|Close
MAINDLG|107|Minimise
MENSDLG|501|Simple Present
MENSDLG|504|Present perfect continuous
MENSDLG|512|Future perfect continuous
MENSDLG|500|Exit
MENSDLG|701|Tamil translation
PASSDLG|511|Future perfect
PASSDLG|707|Tamil translation
ABTDLG|800|OK
EOF2
found=$(grep -c '^[0-9]* 2 /\* RT_BITMAP \*/' <<<"$script" || true)
[[ $found -eq $bitmaps ]] || fail "$found bitmaps, not $bitmaps"
grep -q '^1000 12 /\* RT_GROUP_CURSOR \*/' <<<"$script" || fail "no cursor 1000"
# The shell shows a program file's first icon: the trophy must be the only one.
icons=$(grep '/\* RT_GROUP_ICON \*/' <<<"$script")
[[ "$icons" == "272 14 /* RT_GROUP_ICON */" ]] || fail "icons: $icons"
# ... at every size the shell asks for, 16 pixels at 100 % to 256 in a large view (the
# group's directory writes 256 as 0).
group=$(sed -n '/^272 14 \/\* RT_GROUP_ICON \*\//,/^END/p' <<<"$script")
grep -q 'Has 5 elements' <<<"$group" || fail "icon 272 does not hold five sizes: $group"
for size in '\020\020' '\030\030' '\040\040' '\060\060' '\000\000'; do
  grep -qF "\"$size\\020\\000\"" <<<"$group" || fail "icon 272 has no image of ${size} (octal width, height): $group"
done
# The manifest: as invoked, every Windows from Vista on, per-monitor DPI awareness (the
# program scales itself), and not Common Controls 6 (the classic frames are the look).
manifest=$(strings -n 4 "$program" | sed -n '/<assembly/,/<\/assembly>/p')
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the manifest does not run it as invoked"
grep -q '<dpiAwareness[^>]*>PerMonitorV2' <<<"$manifest" || fail "the manifest declares no per-monitor (v2) DPI awareness"
[[ $(grep -c '<supportedOS Id=' <<<"$manifest") -eq 5 ]] || fail "the manifest does not name Vista, 7, 8, 8.1 and 10/11"
grep -q 'Microsoft.Windows.Common-Controls' <<<"$manifest" && fail "the manifest asks for Common Controls 6"
IFS=. read -r major minor patch <<<"$version"
grep -q "FILEVERSION $major, $minor, $patch, 0" <<<"$script" || fail "no file version $version"
grep -q "VALUE \"ProductName\", \"J3-Tense\"" <<<"$script" || fail "no product name"
echo "a $bits-bit GUI program with its dialogs, $found bitmaps, the cursor, the trophy and version $version"
