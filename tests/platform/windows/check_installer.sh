#!/usr/bin/env bash
# The installer under Wine, silently, in each of its modes: it installs the program,
# the Start-menu entry and the entry in Apps and Features; the program starts from
# the menu entry and ends with 0; the uninstaller takes everything away again.
# Usage: check_installer.sh WINE_RUN SETUP_EXE PREFIX
set -euo pipefail
run=$1
setup=$2
prefix=$3
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }; done
export WINEPREFIX=$prefix WINEDEBUG=-all  # winepath and wineserver run in the prefix, quietly, too

work=$(mktemp -d)
xvfb=
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")

fail() { echo "FAIL: $*"; exit 1; }
# Everything of the prefix but Wine's own scratch, and every registry line naming us.
files() { (cd "$prefix/drive_c" && find . -path ./windows -prune -o -print | grep -v '/Temp' | sort); }
# The registry as Wine keeps it on disk, current once its server has ended.
registry() { cat "$prefix"/*.reg | grep -ci 'j3-tense' || true; }
reg_value() { "$run" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^  /, ""); print }'; }

user=$(id -un)  # Wine names the profile folder after the Unix user
# Windows has the per-user programs folder from the start; Wine makes it when asked.
mkdir -p "$prefix/drive_c/users/$user/AppData/Local/Programs"
wineserver -w
files >"$work/files-before"
[[ $(registry) == 0 ]] || fail "the prefix names j3-tense before any install"

check_mode() {
  local mode=$1 hive=$2 folder=$3 menu=$4
  echo "== $mode"
  "$run" "$setup" /S "/$mode"
  local key="$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\J3-Tense"
  [[ $(reg_value "$key" DisplayName) == "J3-Tense" ]] || fail "no entry in Apps and Features ($key)"
  local location program
  location=$(reg_value "$key" InstallLocation)
  [[ "$location" == "$folder" ]] || fail "installed in '$location', not '$folder'"
  program=$(winepath -u "$location\\j3-tense.exe")
  [[ -f "$program" ]] || fail "no program at $program"
  cmp -s "$program" "$(dirname "$setup")/j3-tense.exe" || fail "the installed program is not the one built"
  [[ $(reg_value "$key" DisplayIcon) == "$location\\j3-tense.exe,0" ]] || fail "the entry's icon is not the program's"
  local link
  link=$(winepath -u "$menu\\J3-Tense.lnk")
  [[ -f "$link" ]] || fail "no Start-menu entry at $link"
  # The entry's icon is the program file's first icon, the trophy.
  strings -el "$link" | grep -qi 'J3-Tense\\j3-tense.exe' || fail "the menu entry does not name the program"

  # Started from the menu entry, the tutor shows its menu; Exit ends it with 0.
  "$run" start /wait /unix "$link" &
  local started=$!
  local window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^J3-Tense$' 2>/dev/null | head -1) && [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || fail "the menu entry started no tutor"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # Exit (103) is at 15, 75 dialog units, 25 x 14: its centre, past the 3-pixel frame.
  xdotool mousemove $((X + 3 + 23 + 19)) $((Y + 3 + 122 + 11)) click 1
  local code=0
  wait "$started" || code=$?
  [[ $code -eq 0 ]] || fail "the tutor ended with $code"

  local uninstall
  uninstall=$(reg_value "$key" QuietUninstallString)
  [[ -n "$uninstall" ]] || fail "no silent uninstall command"
  eval "\"$run\" $(sed 's/\\/\\\\/g' <<<"$uninstall")"
  wineserver -w  # the uninstaller runs on from a copy of itself; its server ends after it
  files >"$work/files-after"
  diff "$work/files-before" "$work/files-after" || fail "the uninstaller left files behind"
  [[ $(registry) == 0 ]] || fail "the uninstaller left j3-tense in the registry"
  echo "installed, started and removed"
}

check_mode CurrentUser HKCU 'C:\users\'"$user"'\AppData\Local\Programs\J3-Tense' \
  'C:\users\'"$user"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs'
check_mode AllUsers HKLM 'C:\Program Files\J3-Tense' 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
