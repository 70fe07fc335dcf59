#!/usr/bin/env bash
# The installer under Wine, silently, as IT deploys it: in each of its modes and in a
# folder given with /D it installs the program the Windows of the prefix wants (64-bit
# or 32-bit), the Start-menu entry and the entry in Apps and Features; the program
# starts from the menu entry and ends with 0; while it runs, neither the installer nor
# the uninstaller changes anything; the uninstaller takes everything away again, the
# folders the installer made included. The installer runs as invoked (no administrator
# prompt) and declares its DPI awareness.
# Usage: check_installer.sh WINE_RUN SETUP_EXE PREFIX EXPECTED_PROGRAM [all-modes]
set -euo pipefail
run=$1
setup=$2
prefix=$3
expected=$4
modes=${5:-}
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }; done
export WINEPREFIX=$prefix WINEDEBUG=-all  # winepath and wineserver run in the prefix, quietly, too

source "$(dirname "$0")/x_screen.sh"
x_screen 1024x768

# Everything of the prefix but Wine's own scratch, and every registry line naming us.
files() { (cd "$prefix/drive_c" && find . -path ./windows -prune -o -print | grep -v '/Temp' | sort); }
# The registry as Wine keeps it on disk, current once its server has ended.
registry() { cat "$prefix"/*.reg | grep -ci 'j3-tense' || true; }
# What Apps and Features reads: on 64-bit Windows the 64-bit view of the registry, which
# the 32-bit installer writes on purpose, and `wine reg` (32-bit) would not see.
view=()
[[ -d "$prefix/drive_c/windows/syswow64" ]] && view=(/reg:64)
reg_value() { "$run" reg query "$1" /v "$2" "${view[@]}" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^  /, ""); print }'; }
click_exit() {  # Exit (103) is at 15, 75 dialog units, 25 x 14: its centre, past the 3-pixel frame.
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + 3 + 23 + 19)) $((Y + 3 + 122 + 11)) click 1
}

manifest=$(grep -ao '<assembly.*</assembly>' "$setup" | head -1)
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the installer asks for more than the user's rights"
grep -q '<dpiAware[^>]*>true</dpiAware>' <<<"$manifest" || fail "the installer does not declare its DPI awareness"

user=$(id -un)  # Wine names the profile folder after the Unix user
wineserver -w
files >"$work/files-before"
[[ $(registry) == 0 ]] || fail "the prefix names j3-tense before any install"

check_mode() {
  local mode=$1 hive=$2 folder=$3 menu=$4 chosen=${5:-}
  echo "== $mode${chosen:+ in $chosen}"
  if [[ -n "$chosen" ]]; then "$run" "$setup" /S "/$mode" "/D=$chosen"; else "$run" "$setup" /S "/$mode"; fi
  local key="$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\J3-Tense"
  [[ $(reg_value "$key" DisplayName) == "J3-Tense" ]] || fail "no entry in Apps and Features ($key)"
  local location program
  location=$(reg_value "$key" InstallLocation)
  [[ "$location" == "$folder" ]] || fail "installed in '$location', not '$folder'"
  program=$(winepath -u "$location\\j3-tense.exe")
  [[ -f "$program" ]] || fail "no program at $program"
  cmp -s "$program" "$expected" || fail "the installed program is not $expected"
  # Its voice beside it, of its own kind, where the build has one.
  if [[ -f "$(dirname "$expected")/libespeak-ng.dll" ]]; then
    cmp -s "$(dirname "$program")/libespeak-ng.dll" "$(dirname "$expected")/libespeak-ng.dll" ||
      fail "the installed libespeak-ng.dll is not the one beside $expected"
    for data in espeak-ng-data/ta_dict espeak-ng-data/lang/dra/ta espeak-ng-licence.txt espeak-ng-source.txt; do
      [[ -f "$(dirname "$program")/$data" ]] || fail "no $data installed"
    done
  fi
  [[ $(reg_value "$key" DisplayIcon) == "$location\\j3-tense.exe,0" ]] || fail "the entry's icon is not the program's"
  local link
  link=$(winepath -u "$menu\\J3-Tense.lnk")
  [[ -f "$link" ]] || fail "no Start-menu entry at $link"
  # The entry's icon is the program file's first icon, the trophy.
  strings -el "$link" | grep -qi 'J3-Tense\\j3-tense.exe' || fail "the menu entry does not name the program"

  # Started from the menu entry, the tutor shows its menu.
  "$run" start /wait /unix "$link" &
  tutor=$!
  local window
  window=$(window_of J3-Tense)
  [[ -n "$window" ]] || fail "the menu entry started no tutor"

  # While it runs, a silent install ends with 2 and an uninstall leaves everything.
  files >"$work/files-installed"
  local code=0
  "$run" "$setup" /S "/$mode" || code=$?
  [[ $code -eq 2 ]] || fail "an install over the running tutor ended with $code, not 2"
  local uninstall
  uninstall=$(reg_value "$key" QuietUninstallString)
  [[ -n "$uninstall" ]] || fail "no silent uninstall command"
  eval "\"$run\" $(sed 's/\\/\\\\/g' <<<"$uninstall")"
  sleep 2  # the uninstaller runs on from a copy of itself
  files >"$work/files-running"
  diff "$work/files-installed" "$work/files-running" || fail "the running tutor's files were changed"
  [[ $(reg_value "$key" DisplayName) == "J3-Tense" ]] || fail "the running tutor's entry was removed"

  # Exit ends it with 0; then the uninstaller takes everything away.
  click_exit "$window"
  code=0
  wait "$tutor" || code=$?
  tutor=
  [[ $code -eq 0 ]] || fail "the tutor ended with $code"
  eval "\"$run\" $(sed 's/\\/\\\\/g' <<<"$uninstall")"
  wineserver -w  # the uninstaller runs on from a copy of itself; its server ends after it
  files >"$work/files-after"
  diff "$work/files-before" "$work/files-after" || fail "the uninstaller left files behind"
  [[ $(registry) == 0 ]] || fail "the uninstaller left j3-tense in the registry"
  echo "installed, refused while running, started and removed"
}

profile='C:\users\'"$user"
user_menu="$profile"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs'
# The per-user programs folder is made by the installer here, and taken away with it.
[[ ! -e "$prefix/drive_c/users/$user/AppData/Local/Programs" ]] || fail "the prefix has AppData\\Local\\Programs already"
check_mode CurrentUser HKCU "$profile"'\AppData\Local\Programs\J3-Tense' "$user_menu"
check_mode CurrentUser HKCU 'C:\Apps\J3-Tense' "$user_menu" 'C:\Apps\J3-Tense'
if [[ "$modes" == all-modes ]]; then
  check_mode AllUsers HKLM 'C:\Program Files\J3-Tense' 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
fi
