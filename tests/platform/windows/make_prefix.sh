#!/usr/bin/env bash
# Makes the private Wine prefix that the Windows program is tested in, afresh: quiet,
# offline (no Mono or Gecko to fetch), Wine's own fonts in its Fonts folder, and the
# settings of prefix.reg; with win32, a 32-bit Windows (a 64-bit one otherwise, which runs
# 32-bit programs too). Usage: make_prefix.sh PREFIX [win32]
set -euo pipefail
prefix=$1
[[ "${2:-}" == win32 ]] && export WINEARCH=win32
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset DISPLAY  # nothing to show while the prefix is made
[[ -e "$prefix" ]] && { wineserver -k 2>/dev/null || true; rm -rf "$prefix"; }
wineboot --init >/dev/null 2>&1
cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
wine regedit /S "$(winepath -w "$here/prefix.reg")" >/dev/null 2>&1
wineserver -w
test -f "$prefix/system.reg"
