#!/usr/bin/env bash
# Makes the private Wine prefix that the Windows program is tested in, afresh: quiet,
# offline (no Mono or Gecko to fetch), Wine's own fonts in its Fonts folder, and the
# settings of prefix.reg. Usage: make_prefix.sh PREFIX
set -euo pipefail
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset DISPLAY  # nothing to show while the prefix is made
[[ -e "$prefix" ]] && { wineserver -k 2>/dev/null || true; rm -rf "$prefix"; }
wineboot --init >/dev/null 2>&1
cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
wine regedit /S "$(winepath -w "$here/prefix.reg")" >/dev/null 2>&1
wineserver -w
test -f "$prefix/system.reg"
