#!/usr/bin/env bash
# What a Windows screen reader reads of the tutor, under Wine: the names oleacc gives
# each control (accessible_names_probe.exe), in the menu, the active-voice window before
# and after a tense is chosen, the passive-voice window and About. Every button is named
# by what it shows; each filled row's picture by its Tamil sentence and its label by its
# English, as `j3-tense --print` writes them on Linux; the title strip and the edge lines
# carry no name (their bitmap's resource id read as text was "ÿØ").
# Usage: check_names.sh TUTOR WINE_RUN LOADER64 PREFIX PROBE LINUX_PROGRAM
# (TUTOR starts the Windows program; the probe, a 64-bit program, runs through WINE_RUN
# with the 64-bit loader, and reads the 32-bit program's windows as well.)
set -euo pipefail
start_tutor=$1 run=$2 loader=$3 prefix=$4 probe=$5 linux=$6
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }; done
export WINEPREFIX=$prefix WINEDEBUG=-all

source "$(dirname "$0")/x_screen.sh"
at_exit 'wineserver -k 2>/dev/null || true'
x_screen 1024x768
mkdir -p "$work/home"
export HOME=$work/home

click_units() {  # WINDOW X Y: a point in dialog units of the window's client area
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + 3 + ($2 * 3 + 1) / 2)) $((Y + 3 + ($3 * 13 + 4) / 8)) click 1
}
names() { J3_WINE_LOADER=$loader "$run" "$probe" "$1" | tr -d '\r' >"$work/names" || fail "the probe found no window titled $1"; }
name_of() { awk -F'\t' -v id="$1" '$1 == id { print $3; exit }' "$work/names"; }
expect() {  # ID NAME WHERE
  local found
  found=$(name_of "$1")
  [[ "$found" == "$2" ]] || fail "$3: control $1 is named '$found', not '$2'"
}
# No control reads as a resource id: the unnamed ones give no name ("-" or nothing).
no_junk() {
  local junk
  junk=$(awk -F'\t' '$1 == 65535 && $3 != "-" && $3 != ""' "$work/names")
  [[ -z "$junk" ]] || fail "$1: a frame picture is named: $junk"
}
# The rows of a tense as the windows fill them: picture 701 + r the Tamil, label 601 + r
# the English with its two blanks between words.
expect_rows() {  # VOICE TENSE WHERE
  local r=0 english tamil label
  while IFS=$'\t' read -r english tamil; do
    expect $((701 + r)) "$tamil" "$3, row $((r + 1))"
    label=$(name_of $((601 + r)))
    [[ "$(tr -s ' ' <<<"$label")" == "$english" ]] || fail "$3, row $((r + 1)): the label reads '$label', not '$english'"
    r=$((r + 1))
  done < <("$linux" --print "$1" | grep -A7 -x "${1^} voice, $2" | tail -7)
  [[ $r == 7 ]] || fail "$3: --print gave $r rows"
}

"$start_tutor" &
tutor=$!
menu=$(window_of J3-Tense)
[[ -n "$menu" ]] || fail "no tutor window appeared"

names J3-Tense
cat "$work/names"
for entry in "window J3-Tense" "101 Active Voice" "102 Passive Voice" "103 Exit" "104 About" "105 J3-Tense logo" \
             "106 Close" "107 Minimise"; do
  expect "${entry%% *}" "${entry#* }" "menu"
done
no_junk menu

click_units "$menu" 47 37  # Active Voice (101)
active=$(window_of J3-TENSE "$menu")
[[ -n "$active" ]] || fail "no active-voice window appeared"
names J3-TENSE
for entry in "501 Simple Present" "504 Present perfect continuous" "512 Future perfect continuous" "500 Exit" \
             "520 Close"; do  # the close face (IDC_TENSE_CLOSE)
  expect "${entry%% *}" "${entry#* }" "active voice"
done
no_junk "active voice"
for _ in $(seq 20); do  # Simple Present (501), until the rows are filled
  click_units "$active" 61 22
  sleep 0.5
  names J3-TENSE
  [[ "$(name_of 701)" != "Tamil translation" ]] && break
done
cat "$work/names"
expect_rows active "Simple Present" "active voice, Simple Present"
click_units "$active" 27 252  # Exit (500)

for _ in $(seq 50); do xdotool search --onlyvisible --name '^J3-TENSE$' 2>/dev/null | grep -qx "$active" || break; sleep 0.1; done
click_units "$menu" 52 52  # Passive Voice (102)
passive=$(window_of J3-TENSE "$menu")
[[ -n "$passive" ]] || fail "no passive-voice window appeared"
for _ in $(seq 20); do  # Past perfect (506), until the rows are filled
  click_units "$passive" 40 165
  sleep 0.5
  names J3-TENSE
  [[ "$(name_of 701)" != "Tamil translation" ]] && break
done
expect_rows passive "Past perfect" "passive voice, Past perfect"
no_junk "passive voice"
click_units "$passive" 22 251  # Exit (500)

for _ in $(seq 50); do xdotool search --onlyvisible --name '^J3-TENSE$' 2>/dev/null | grep -qx "$passive" || break; sleep 0.1; done
click_units "$menu" 35 67  # About (104)
about=$(window_of "About J3-Tense" "$menu")
[[ -n "$about" ]] || fail "no About window appeared"
names "About J3-Tense"
cat "$work/names"
for entry in "800 OK" "801 J3-Tense for Tamil readers" "802 English tenses of" "803 the verb WRITE"; do
  expect "${entry%% *}" "${entry#* }" "About"
done
echo "every control is named by what it shows, every filled row by its English and its Tamil"
