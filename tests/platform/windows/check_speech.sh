#!/usr/bin/env bash
# Reading aloud on Windows, under Wine: a click on a filled row plays the row, English
# then Tamil, for about as long as espeak-ng on Linux speaks them (within 1.5 x), into a
# sound device that ALSA's file plugin writes to a WAV file; without the DLL, without
# the voice data or without a sound device the tutor says why once in a message box
# and goes on. Usage: check_speech.sh WINE_RUN PROGRAM PREFIX LINUX_PROGRAM
set -euo pipefail
run=$1 program=$2 prefix=$3 linux=$4
for tool in Xvfb xdotool espeak-ng; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }; done
export WINEPREFIX=$prefix WINEDEBUG=-all
here=$(dirname "$program")

source "$(dirname "$0")/x_screen.sh"
at_exit 'wineserver -k 2>/dev/null || true'
x_screen 1024x768

click_units() {  # WINDOW X Y: a point in dialog units of the window's client area
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + 3 + ($2 * 3 + 1) / 2)) $((Y + 3 + ($3 * 13 + 4) / 8)) click 1
}
messages() { xdotool search --onlyvisible --name '^J3-Tense: reading aloud$' 2>/dev/null | wc -l; }

# The tutor from FOLDER with HOME (where ALSA reads .asoundrc): its active-voice window
# with Simple Present filled, in $active.
start() {
  HOME=$2 "$run" "$1/j3-tense.exe" &
  tutor=$!
  local menu
  menu=$(window_of J3-Tense)
  [[ -n "$menu" ]] || fail "no tutor window appeared"
  click_units "$menu" 47 37             # Active Voice (101)
  active=$(window_of J3-TENSE "$menu")
  [[ -n "$active" ]] || fail "no active-voice window appeared"
  click_units "$active" 61 22           # Simple Present (501)
  sleep 0.5
}
row() { click_units "$active" 298 $((${1} + 5)); }  # a row picture, by its top in units
stop() { kill "$tutor" 2>/dev/null || true; wait "$tutor" 2>/dev/null || true; tutor=; wineserver -w; }

seconds() {  # the length of a 16-bit PCM WAV file's sound
  local rate channels bits size
  rate=$(od -An -tu4 -j24 -N4 "$1" | tr -d ' ')
  channels=$(od -An -tu2 -j22 -N2 "$1" | tr -d ' ')
  bits=$(od -An -tu2 -j34 -N2 "$1" | tr -d ' ')
  size=$(($(stat -c %s "$1") - 44))
  awk -v s="$size" -v r="$rate" -v c="$channels" -v b="$bits" 'BEGIN { printf "%.3f", s / (r * c * b / 8) }'
}

# ---- a row read aloud ----------------------------------------------------------------
mkdir -p "$work/home"
cat >"$work/home/.asoundrc" <<EOF
pcm.!default {
  type file
  slave.pcm "null"
  file "$work/sound.wav"
  format "wav"
}
EOF
start "$here" "$work/home"
sleep 1
[[ ! -s "$work/sound.wav" ]] || fail "sound before any row was read"
row 146  # SHE  WRITES (704)
for _ in $(seq 100); do  # the device is closed when the row is done: the file is complete
  [[ -s "$work/sound.wav" ]] && size=$(stat -c %s "$work/sound.wav") && sleep 0.5 &&
    [[ $(stat -c %s "$work/sound.wav") == "$size" && $size -gt 44 ]] && break
  sleep 0.2
done
[[ -s "$work/sound.wav" ]] || fail "the row was not played"
[[ $(messages) == 0 ]] || fail "a message box came up while reading aloud worked"
spoken=$(seconds "$work/sound.wav")
line=$("$linux" --print active | grep -m1 -E $'^SHE +WRITES\t') || fail "--print gives no SHE WRITES row"
english=$(cut -f1 <<<"$line" | tr 'A-Z' 'a-z')
tamil=$(cut -f2 <<<"$line")
espeak-ng -v en-gb -w "$work/en.wav" "$english"
espeak-ng -v ta -w "$work/ta.wav" "$tamil"
reference=$(awk -v a="$(seconds "$work/en.wav")" -v b="$(seconds "$work/ta.wav")" 'BEGIN { printf "%.3f", a + b }')
echo "SHE WRITES: $spoken s played, $reference s from espeak-ng on Linux"
awk -v s="$spoken" -v r="$reference" 'BEGIN { exit !(s > r / 1.5 && s < r * 1.5) }' ||
  fail "played $spoken s, espeak-ng speaks it in $reference s"
kill -0 "$tutor" || fail "the tutor ended"
stop

# ---- silent, and says why once -------------------------------------------------------
silent_case() {  # NAME FOLDER HOME
  echo "== $1"
  start "$2" "$3"
  # I  WRITE (701), again until it is answered: on a busy machine the rows may not be
  # filled yet, or Wine may take a while to find that there is no sound device.
  for _ in $(seq 10); do
    row 53
    for _ in $(seq 40); do [[ $(messages) == 1 ]] && break 2; sleep 0.1; done
  done
  for _ in $(seq 100); do [[ $(messages) == 1 ]] && break; sleep 0.1; done
  [[ $(messages) == 1 ]] || fail "$1: no message box said why"
  # Return to the box, which has the keyboard, through XTEST for both halves: with
  # --window xdotool sends the release by XSendEvent once the press has closed the box,
  # and the server then holds Return down, closing every later box as it opens.
  xdotool key Return
  for _ in $(seq 50); do [[ $(messages) == 0 ]] && break; sleep 0.1; done
  row 83   # IT  WRITES (702)
  sleep 1.5
  [[ $(messages) == 0 ]] || fail "$1: said again"
  # Still answering: Exit (500) closes the window, and the menu is there.
  click_units "$active" 27 252
  for _ in $(seq 50); do xdotool search --onlyvisible --name '^J3-TENSE$' 2>/dev/null | grep -qx "$active" || break; sleep 0.1; done
  xdotool search --onlyvisible --name '^J3-TENSE$' 2>/dev/null | grep -qx "$active" && fail "$1: Exit did not close the window"
  [[ -n $(window_of J3-Tense) ]] || fail "$1: the menu is gone"
  kill -0 "$tutor" || fail "$1: the tutor ended"
  stop
}
mkdir -p "$work/no-dll" "$work/no-data"
cp "$program" "$work/no-dll/"
cp -r "$here/espeak-ng-data" "$work/no-dll/"
cp "$program" "$here/libespeak-ng.dll" "$work/no-data/"
silent_case "no libespeak-ng.dll" "$work/no-dll" "$work/home"
silent_case "no espeak-ng-data" "$work/no-data" "$work/home"
mkdir -p "$work/no-sound"  # no .asoundrc: ALSA finds no card
silent_case "no sound device" "$here" "$work/no-sound"
echo "read aloud, and silent with one message when it cannot be"
