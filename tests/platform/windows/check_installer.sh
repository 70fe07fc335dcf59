#!/usr/bin/env bash
# The installer under Wine, silently, as IT deploys it, in a copy of the test prefix of
# its own. Cases:
#   modes     in each of its modes and in a folder given with /D it installs the program
#             the Windows of the prefix wants (64-bit or 32-bit), its licences and
#             notices, the Start-menu entry and the entry in Apps and Features, which
#             says the mode; the program starts from the menu entry and ends with 0;
#             while it runs, the installer and the quiet uninstall change nothing and
#             end with 2; the quiet uninstall ends when everything is removed, the
#             folders the installer made included, and nothing is left in %TEMP%;
#   switches  /D as NSIS takes it (last, unquoted, with spaces) installs there; /D in
#             quotes and /D on a drive that is not there end with 2, install nothing
#             and say why in %TEMP%\J3-Tense setup.log;
#   move      installed again elsewhere in the same mode, the earlier copy is removed
#             and its entry replaced; installed for everyone too (all-modes), there are
#             two entries, "for me" and "for everyone".
# The installer runs as invoked (no administrator prompt) and declares its DPI awareness.
# Usage: check_installer.sh WINE_RUN SETUP_EXE PREFIX EXPECTED_PROGRAM CASE [all-modes]
set -euo pipefail
run=$1
setup=$2
template=$3
expected=$4
case=$5
modes=${6:-}
for tool in Xvfb xdotool iconv; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }; done
export WINEDEBUG=-all  # winepath and wineserver run in the prefix, quietly, too

source "$(dirname "$0")/x_screen.sh"
own_prefix "$template"
prefix=$WINEPREFIX
x_screen 1024x768

# Everything of the prefix but Wine's own scratch and %TEMP%, and every registry line
# naming us; %TEMP% apart.
files() { (cd "$prefix/drive_c" && find . -path ./windows -prune -o -print | grep -v '/Temp' | sort); }
temp=$prefix/drive_c/users/$(id -un)/Temp
temp_files() { (cd "$temp" && find . | sort); }
log=$temp/J3-Tense\ setup.log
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
mkdir -p "$temp"
files >"$work/files-before"
temp_files >"$work/temp-before"
[[ $(registry) == 0 ]] || fail "the prefix names j3-tense before any install"

uninstall_key() { echo "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\J3-Tense"; }
mode_name() { [[ $1 == AllUsers ]] && echo "for everyone" || echo "for me"; }

as_typed() {  # SWITCHES: the installer with this command line, as typed at a prompt (wine
  # would quote an argument with a space or a quote in it; a batch file passes the line as
  # it is)
  printf '@%s %s\r\n@exit /b %%errorlevel%%\r\n' "$(winepath -w "$setup")" "$1" >"$work/setup.cmd"
  "$run" cmd /c "$(winepath -w "$work/setup.cmd")"
}
installed() {  # MODE HIVE FOLDER MENU [CHOSEN]: install silently, and check what is there
  local mode=$1 hive=$2 folder=$3 menu=$4 chosen=${5:-}
  if [[ -n "$chosen" ]]; then as_typed "/S /$mode /D=$chosen"; else "$run" "$setup" /S "/$mode"; fi
  key=$(uninstall_key "$hive")
  [[ $(reg_value "$key" DisplayName) == "J3-Tense ($(mode_name "$mode"))" ]] ||
    fail "no entry in Apps and Features ($key) that says \"$(mode_name "$mode")\": '$(reg_value "$key" DisplayName)'"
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
  # The tutor's own licence and the notices of its fonts, beside espeak-ng's.
  grep -q '^MIT License' "$(dirname "$program")/j3-tense-licence.txt" || fail "no j3-tense-licence.txt installed"
  grep -q 'SIL Open Font License' "$(dirname "$program")/j3-tense-notices.txt" ||
    fail "no font notices (j3-tense-notices.txt) installed"
  [[ $(reg_value "$key" DisplayIcon) == "$location\\j3-tense.exe,0" ]] || fail "the entry's icon is not the program's"
  link=$(winepath -u "$menu\\J3-Tense.lnk")
  [[ -f "$link" ]] || fail "no Start-menu entry at $link"
  # The entry's icon is the program file's first icon, the trophy.
  strings -el "$link" | grep -qiF "${folder##*\\}\\j3-tense.exe" || fail "the menu entry does not name the program"
  strings -el "$link" | grep -qx "$(mode_name "$mode")" || fail "the menu entry's tip does not say \"$(mode_name "$mode")\""
  # The space asked for (and shown in Apps and Features) is what the files take, in KiB
  # a file rounded up.
  local asked taken
  asked=$(($(reg_value "$key" EstimatedSize)))
  taken=$(find "$(dirname "$program")" -type f -printf '%s\n' | awk '{ k += int(($1 + 1023) / 1024) } END { print k }')
  [[ $asked == "$taken" ]] || fail "the installer asked for $asked KiB; the files take $taken KiB"
  echo "asked for $asked KiB, and the files take $taken KiB"
  installed_program=$program
}
quiet_uninstall() {  # KEY: the entry's quiet uninstall; its exit code in $code
  local uninstall
  uninstall=$(reg_value "$1" QuietUninstallString)
  [[ -n "$uninstall" ]] || fail "no silent uninstall command"
  code=0
  eval "\"$run\" $(sed 's/\\/\\\\/g' <<<"$uninstall")" || code=$?
}
all_gone() {  # NAME: the prefix as it was before any install, %TEMP% too
  wineserver -w  # the clean-up after the uninstaller, too
  files >"$work/files-after"
  diff "$work/files-before" "$work/files-after" || fail "$1: files were left behind"
  [[ $(registry) == 0 ]] || fail "$1: j3-tense was left in the registry"
  temp_files >"$work/temp-after"
  diff "$work/temp-before" "$work/temp-after" || fail "$1: files were left in %TEMP%"
}

check_mode() {
  local mode=$1 hive=$2 folder=$3 menu=$4 chosen=${5:-}
  echo "== $mode${chosen:+ in $chosen}"
  installed "$@"
  local link=$link

  # Started from the menu entry, the tutor shows its menu.
  "$run" start /wait /unix "$link" &
  tutor=$!
  local window
  window=$(window_of J3-Tense)
  [[ -n "$window" ]] || fail "the menu entry started no tutor"

  # While it runs, a silent install ends with 2 and an uninstall leaves everything.
  files >"$work/files-installed"
  code=0
  "$run" "$setup" /S "/$mode" || code=$?
  [[ $code -eq 2 ]] || fail "an install over the running tutor ended with $code, not 2"
  grep -q 'is running' <(iconv -f UTF-16 -t UTF-8 "$log") || fail "the log does not say the tutor is running"
  rm -f "$log"
  quiet_uninstall "$key"
  [[ $code -eq 2 ]] || fail "the quiet uninstall over the running tutor ended with $code, not 2"
  rm -f "$log"
  files >"$work/files-running"
  diff "$work/files-installed" "$work/files-running" || fail "the running tutor's files were changed"
  [[ $(reg_value "$key" DisplayName) == "J3-Tense ($(mode_name "$mode"))" ]] || fail "the running tutor's entry was removed"

  # Exit ends it with 0; then the uninstaller takes everything away.
  click_exit "$window"
  code=0
  wait "$tutor" || code=$?
  tutor=
  [[ $code -eq 0 ]] || fail "the tutor ended with $code"
  quiet_uninstall "$key"
  [[ $code -eq 0 ]] || fail "the quiet uninstall ended with $code"
  # It ended when it was done: its entry and its files but itself are gone already.
  [[ -z $(reg_value "$key" DisplayName) ]] || fail "the quiet uninstall ended before its entry was removed"
  [[ ! -e "$installed_program" ]] || fail "the quiet uninstall ended before the program was removed"
  all_gone "$mode"
  echo "installed, refused while running, started and removed"
}

refused() {  # NAME SWITCHES: the installer ends with 2, installs nothing and logs why (the
  # switches as cmd passes them, quotes and all)
  echo "== $1"
  local name=$1
  shift
  rm -f "$log"
  code=0
  as_typed "/S /CurrentUser $*" || code=$?
  [[ $code -eq 2 ]] || fail "$name: ended with $code, not 2"
  [[ -f "$log" ]] || fail "$name: no $log"
  echo "logged: $(iconv -f UTF-16 -t UTF-8 "$log" | tr -d '\r')"
  rm -f "$log"
  all_gone "$name"
}

profile='C:\users\'"$user"
user_menu="$profile"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs'
all_menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
case $case in
modes)
  # The per-user programs folder is made by the installer here, and taken away with it.
  [[ ! -e "$prefix/drive_c/users/$user/AppData/Local/Programs" ]] || fail "the prefix has AppData\\Local\\Programs already"
  check_mode CurrentUser HKCU "$profile"'\AppData\Local\Programs\J3-Tense' "$user_menu"
  check_mode CurrentUser HKCU 'C:\Apps\J3-Tense' "$user_menu" 'C:\Apps\J3-Tense'
  if [[ "$modes" == all-modes ]]; then
    check_mode AllUsers HKLM 'C:\Program Files\J3-Tense' "$all_menu"
  fi
  ;;
switches)
  echo "== /D=C:\Some Folder\J3 (unquoted, last)"
  installed CurrentUser HKCU 'C:\Some Folder\J3' "$user_menu" 'C:\Some Folder\J3'
  quiet_uninstall "$key"
  [[ $code -eq 0 ]] || fail "the quiet uninstall ended with $code"
  all_gone "/D with a space"
  refused '"/D=C:\Some Folder\J3" (quoted)' '"/D=C:\Some Folder\J3"'
  refused "/D=Q:\J3 (no such drive)" '/D=Q:\J3'
  echo "/D taken as NSIS documents it, and refused with 2 where it cannot be"
  ;;
move)
  echo "== installed again elsewhere"
  installed CurrentUser HKCU "$profile"'\AppData\Local\Programs\J3-Tense' "$user_menu"
  first=$installed_program
  installed CurrentUser HKCU 'C:\Apps\J3-Tense' "$user_menu" 'C:\Apps\J3-Tense'
  wineserver -w
  [[ ! -e "$first" && ! -e "$(dirname "$first")" ]] || fail "the earlier copy is still there: $(ls "$(dirname "$first")" 2>&1)"
  [[ ! -e "$prefix/drive_c/users/$user/AppData/Local/Programs" ]] || fail "the folder the earlier copy made is still there"
  if [[ "$modes" == all-modes ]]; then
    echo "== and for everyone"
    installed AllUsers HKLM 'C:\Program Files\J3-Tense' "$all_menu"
    [[ $(reg_value "$(uninstall_key HKCU)" DisplayName) == "J3-Tense (for me)" ]] || fail "the entry for me is gone"
    quiet_uninstall "$(uninstall_key HKLM)"
    [[ $code -eq 0 ]] || fail "the quiet uninstall for everyone ended with $code"
  fi
  quiet_uninstall "$(uninstall_key HKCU)"
  [[ $code -eq 0 ]] || fail "the quiet uninstall for me ended with $code"
  all_gone "moved"
  echo "moved, and one entry for each mode"
  ;;
*) fail "no case $case" ;;
esac
