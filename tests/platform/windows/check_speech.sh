#!/usr/bin/env bash
# Reading aloud on Windows, under Wine, in a copy of the test prefix of its own. The
# sound goes to ALSA's file plugin, which pipes each opening of the device into a WAV
# file of its own (record.sh below), stamped with the time it was opened. Cases:
#   read         a click on a filled row plays the row, English then Tamil, for about as
#                long as espeak-ng on Linux speaks them (within 1.5 x);
#   scaled       at 120 DPI, every window 1.25 times its size: a click on the last row's
#                place there plays that row (a press read at 100 % against the rows'
#                scaled rectangles would find the row above);
#   silent       without the DLL, the voice data or a sound device the tutor says why
#                once in a message box and goes on;
#   interrupted  key 1, then key 7 while row 1 plays: row 7 is heard whole;
#   tutor-ended  the tutor killed while a row plays: the row stops with it;
#   tamil-folder installed in C:\தமிழ்\J3-Tense, whose short name is longer than its
#                long one, the row is heard;
#   unnamed-folder  a folder whose name and short name are both too long for espeak-ng:
#                the message names it;
#   damaged      truncated phondata, garbage phontab, garbage ta_dict: one message box,
#                no sound, and the tutor goes on;
#   retry        a row without a sound device says so; once there is one, the next row
#                is heard;
#   wrong-dll    the DLL of the other architecture beside the program: the message
#                names it as such.
# Usage: check_speech.sh WINE_RUN PROGRAM PREFIX LINUX_PROGRAM CASE
set -euo pipefail
run=$1 program=$2 template=$3 linux=$4 case=$5
for tool in Xvfb xdotool espeak-ng; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }; done
here=$(dirname "$program")
bits=64
[[ $(od -An -tx2 -j$(($(od -An -tu4 -j60 -N4 "$program") + 4)) -N2 "$program" | tr -d ' ') == 014c ]] && bits=32

source "$(dirname "$0")/x_screen.sh"
own_prefix "$template"
# The line the tutor gives a debugger with each message box, through Wine's channel.
export WINEDEBUG=-all,warn+seh
x_screen 1024x768

# A 100 % coordinate of the client area in device pixels at the windows' scale (1 but
# in the scaled case), every edge rounded from the window's corner outside its frame.
scale=1
dev() { awk -v v="$1" -v s="$scale" 'BEGIN { print int((3 + v) * s + 0.5) - int(3 * s + 0.5) }'; }
click_units() {  # WINDOW X Y: a point in dialog units of the window's client area
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + 3 + $(dev $((($2 * 3 + 1) / 2))))) $((Y + 3 + $(dev $((($3 * 13 + 4) / 8))))) click 1
}
messages() { xdotool search --onlyvisible --name '^J3-Tense: reading aloud$' 2>/dev/null | wc -l; }
said() { grep -a 'OutputDebugStringA "j3-tense: cannot read aloud: ' "$work/tutor.err" 2>/dev/null || true; }

# The tutor from FOLDER with HOME (where ALSA reads .asoundrc): its active-voice window
# with Simple Present filled, in $active.
start() {
  local menu
  for _ in 1 2; do
    HOME=$2 "$run" "$1/j3-tense.exe" 2>"$work/tutor.err" &
    tutor=$!
    menu=$(window_of J3-Tense)
    [[ -n "$menu" ]] && break
    # On a loaded machine Wine now and then fails to start a program at all ("ShellExecuteEx
    # failed: Internal error", the process gone): that, and only that, is tried once more.
    kill -0 "$tutor" 2>/dev/null && break
    stop
  done
  [[ -n "$menu" ]] || fail "no tutor window appeared: $(tail -3 "$work/tutor.err" 2>/dev/null)"
  click_units "$menu" 47 37             # Active Voice (101)
  active=$(window_of J3-TENSE "$menu")
  [[ -n "$active" ]] || fail "no active-voice window appeared"
  eval "$(xdotool getwindowgeometry --shell "$active")"
  local before
  before=$(screen_sum "${WIDTH}x${HEIGHT}+${X}+${Y}")
  click_units "$active" 61 22           # Simple Present (501)
  settled_after "$before" "${WIDTH}x${HEIGHT}+${X}+${Y}" || fail "the rows were never drawn"
}
row() { click_units "$active" 298 $((${1} + 5)); }  # a row picture, by its top in units
stop() { kill "$tutor" 2>/dev/null || true; wait "$tutor" 2>/dev/null || true; tutor=; wineserver -w; }
answering() {  # NAME: Exit (500) closes the window, and the menu is there
  click_units "$active" 27 252
  for _ in $(seq 50); do xdotool search --onlyvisible --name '^J3-TENSE$' 2>/dev/null | grep -qx "$active" || break; sleep 0.1; done
  xdotool search --onlyvisible --name '^J3-TENSE$' 2>/dev/null | grep -qx "$active" && fail "$1: Exit did not close the window"
  [[ -n $(window_of J3-Tense) ]] || fail "$1: the menu is gone"
  kill -0 "$tutor" || fail "$1: the tutor ended"
}
dismiss() {  # NAME: the one message box is there; Return closes it
  for _ in $(seq 100); do [[ $(messages) == 1 ]] && break; sleep 0.1; done
  [[ $(messages) == 1 ]] || fail "$1: no message box said why"
  # Return to the box, which has the keyboard, through XTEST for both halves: with
  # --window xdotool sends the release by XSendEvent once the press has closed the box,
  # and the server then holds Return down, closing every later box as it opens.
  xdotool key Return
  for _ in $(seq 50); do [[ $(messages) == 0 ]] && break; sleep 0.1; done
}

seconds() {  # the length of a 16-bit PCM WAV file's sound
  local rate channels bits size
  rate=$(od -An -tu4 -j24 -N4 "$1" | tr -d ' ')
  channels=$(od -An -tu2 -j22 -N2 "$1" | tr -d ' ')
  bits=$(od -An -tu2 -j34 -N2 "$1" | tr -d ' ')
  size=$(($(stat -c %s "$1") - 44))
  awk -v s="$size" -v r="$rate" -v c="$channels" -v b="$bits" 'BEGIN { printf "%.3f", s / (r * c * b / 8) }'
}
reference() {  # ROW (1-7 of Simple Present): espeak-ng's length of it on Linux, English and Tamil
  local line english tamil
  line=$("$linux" --print active | sed -n "$(($1 + 1))p")
  english=$(cut -f1 <<<"$line" | tr 'A-Z' 'a-z')
  tamil=$(cut -f2 <<<"$line")
  espeak-ng -v en-gb -w "$work/en.wav" "$english"
  espeak-ng -v ta -w "$work/ta.wav" "$tamil"
  awk -v a="$(seconds "$work/en.wav")" -v b="$(seconds "$work/ta.wav")" 'BEGIN { printf "%.3f", a + b }'
}
about() { awk -v s="$1" -v r="$2" 'BEGIN { exit !(s > r / 1.5 && s < r * 1.5) }'; }

# A HOME whose ALSA writes each opening of the device to $work/sound/N.wav, with the
# time it was opened in N.opened (the shell's pid is python's). The plugin writes to a pipe of one page, read no faster
# than the sound plays: the device takes the sound as a sound card would, and where it
# is stopped the recording ends.
mkdir -p "$work/home" "$work/sound"
cat >"$work/record.py" <<'EOF'
import fcntl, os, struct, sys, time
name = sys.argv[1] + "/" + str(os.getpid())
try:
    fcntl.fcntl(0, 1031, 4096)  # F_SETPIPE_SZ
except OSError:
    pass
with open(name + ".wav", "wb") as out:
    header = b""
    while len(header) < 44:
        part = os.read(0, 44 - len(header))
        if not part:
            break
        header += part
    out.write(header)
    rate = struct.unpack("<I", header[28:32])[0] if len(header) == 44 else 0
    start, total = time.monotonic(), 0
    while rate:
        chunk = os.read(0, 4096)
        if not chunk:
            break
        out.write(chunk)
        out.flush()
        total += len(chunk)
        ahead = total / rate - (time.monotonic() - start)
        if ahead > 0:
            time.sleep(ahead)
EOF
cat >"$work/record.sh" <<EOF
#!/bin/sh
date +%s.%N >"$work/sound/\$\$.opened"
exec python3 "$work/record.py" "$work/sound"
EOF
chmod +x "$work/record.sh"
sound_home() {
  cat >"$1/.asoundrc" <<EOF
pcm.!default {
  type file
  slave.pcm "null"
  file "|$work/record.sh"
  format "wav"
}
EOF
}
sound_home "$work/home"
# The recordings with sound in them, oldest first.
recordings() {
  local file
  for file in "$work"/sound/*.wav; do
    if [[ -f "$file" && $(stat -c %s "$file") -gt 1044 ]]; then echo "$(cat "${file%.wav}.opened") $file"; fi
  done | sort -n | cut -d' ' -f2
}
recorded() {  # the bytes of all recordings
  local bytes=0 file
  for file in "$work"/sound/*.wav; do
    if [[ -f "$file" ]]; then bytes=$((bytes + $(stat -c %s "$file"))); fi
  done
  echo "$bytes"
}
settled() {  # until the recordings stop growing (a device is closed when its row is done)
  local before now
  for _ in $(seq 100); do
    before=$(recorded)
    sleep 0.7
    now=$(recorded)
    [[ $now -gt 0 && $now == "$before" ]] && return
  done
}
told=0  # the lines said so far, before the row that is heard
heard() {  # NAME ROW: the row was played whole, and no message box came up
  settled
  local last
  last=$(recordings | tail -1)
  [[ -n "$last" ]] || fail "$1: the row was not played"
  [[ $(messages) == 0 && $(said | wc -l) == "$told" ]] || fail "$1: a message box came up while reading aloud worked: $(said)"
  local spoken expected
  spoken=$(seconds "$last")
  expected=$(reference "$2")
  echo "$1: $spoken s played, $expected s from espeak-ng on Linux"
  about "$spoken" "$expected" || fail "$1: played $spoken s, espeak-ng speaks it in $expected s"
}
copy_program() {  # FOLDER: the program, its DLL and its voice data, as the installer lays them
  mkdir -p "$1"
  cp "$program" "$here/libespeak-ng.dll" "$1/"
  cp -r "$here/espeak-ng-data" "$1/"
}

case $case in
read)
  start "$here" "$work/home"
  sleep 1
  [[ -z $(recordings) ]] || fail "sound before any row was read"
  row 146  # SHE  WRITES (704)
  heard "SHE WRITES" 4
  kill -0 "$tutor" || fail "the tutor ended"
  ;;

scaled)
  "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null
  wineserver -w
  scale=1.25
  start "$here" "$work/home"
  row 248  # THEY  WRITE (707)
  heard "THEY WRITE at 1.25 x" 7
  ;;

silent)
  silent_case() {  # NAME FOLDER HOME
    echo "== $1"
    start "$2" "$3"
    # I  WRITE (701), again until it is answered: on a busy machine the rows may not be
    # filled yet, or Wine may take a while to find that there is no sound device.
    for _ in $(seq 10); do
      row 53
      for _ in $(seq 40); do [[ $(messages) == 1 ]] && break 2; sleep 0.1; done
    done
    dismiss "$1"
    row 83   # IT  WRITES (702)
    sleep 1.5
    [[ $(messages) == 0 ]] || fail "$1: said again"
    answering "$1"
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
  ;;

interrupted)
  start "$here" "$work/home"
  xdotool key 1   # I  WRITE
  sleep 0.6
  pressed=$(date +%s.%N)
  xdotool key 7   # THEY  WRITE, while I WRITE plays
  heard "THEY WRITE after I WRITE" 7
  mapfile -t played < <(recordings)
  [[ ${#played[@]} -ge 2 ]] || fail "only ${#played[@]} recording of sound: row 1 was not heard before row 7"
  opened=$(cat "${played[-1]%.wav}.opened")
  echo "row 7's device opened $(awk -v a="$opened" -v b="$pressed" 'BEGIN { printf "%.0f", (a - b) * 1000 }') ms after its key"
  first=$(seconds "${played[0]}")
  echo "row 1: $first s of its $(reference 1) s reached the device before it was stopped (the device takes it ahead)"
  ;;

tutor-ended)
  # The workers are in the tutor's jobs, which end them when the tutor ends, however.
  start "$here" "$work/home"
  xdotool key 7   # THEY  WRITE
  for _ in $(seq 100); do [[ -n $(recordings) ]] && break; sleep 0.05; done
  [[ -n $(recordings) ]] || fail "row 7 was not played"
  kill -KILL "$tutor"
  wait "$tutor" 2>/dev/null || true
  tutor=
  settled
  spoken=$(seconds "$(recordings | tail -1)")
  expected=$(reference 7)
  echo "the tutor ended while THEY WRITE played: $spoken s of its $expected s reached the device"
  awk -v s="$spoken" -v r="$expected" 'BEGIN { exit !(s < r * 0.9) }' || fail "the row played on without the tutor"
  ;;

tamil-folder)
  folder="$WINEPREFIX/drive_c/தமிழ்/J3-Tense"
  copy_program "$folder"
  long='C:\தமிழ்\J3-Tense'
  short=$(winepath -s "$long" 2>/dev/null | tr -d '\r')
  echo "$long is $short in 8.3 form"
  [[ ${#short} -gt ${#long} ]] || fail "the short name '$short' is not longer than the long one: no fixture"
  start "$folder" "$work/home"
  row 146
  heard "SHE WRITES from $long" 4
  ;;

unnamed-folder)
  # 23 folders of 9 letters: the name (232 bytes) and the short name (209) are both
  # longer than espeak-ng keeps, and the program's path still within MAX_PATH; the
  # message says so and names the folder (Wine cuts a debugger's long line short).
  # Started by its Windows path (Wine would make the Unix one Z:\tmp\..., too long).
  folder=$WINEPREFIX/drive_c windows=C:
  for _ in $(seq 23); do folder=$folder/abcdefghi windows=$windows\\abcdefghi; done
  copy_program "$folder"
  start "$windows" "$work/home"
  row 53
  dismiss "a folder espeak-ng cannot be given"
  said | grep -q 'cannot be given the folder C:.*abcdefghi' || fail "the message does not name the folder: $(said)"
  echo "said: $(said | sed 's/.*cannot read aloud: //')"
  [[ -z $(recordings) ]] || fail "sound, and a message too"
  answering "a folder espeak-ng cannot be given"
  ;;

damaged)
  harm() {  # NAME FILE HOW: a copy of the program whose voice data has FILE damaged
    local folder=$work/$1
    copy_program "$folder"
    local file=$folder/espeak-ng-data/$2 size
    size=$(stat -c %s "$file")
    case $3 in
      half) truncate -s $((size / 2)) "$file" ;;
      garbage) head -c "$size" /dev/urandom >"$file" ;;
    esac
    echo "$folder"
  }
  for damage in "truncated phondata:phondata:half" "garbage phontab:phontab:garbage" "garbage ta_dict:ta_dict:garbage"; do
    IFS=: read -r name file how <<<"$damage"
    echo "== $name"
    rm -f "$work"/sound/*
    start "$(harm "${name// /-}" "$file" "$how")" "$work/home"
    row 53
    dismiss "$name"
    [[ $(said | wc -l) == 1 ]] || fail "$name: said $(said | wc -l) times"
    echo "$name: $(said | sed 's/.*cannot read aloud: //')"
    [[ -z $(recordings) ]] || fail "$name: a message, and sound too"
    row 83   # again: told once, and the tutor goes on
    sleep 1.5
    [[ $(messages) == 0 ]] || fail "$name: said again"
    answering "$name"
    stop
  done
  ;;

retry)
  mkdir -p "$work/later"  # no .asoundrc yet: ALSA finds no card
  start "$here" "$work/later"
  row 53
  dismiss "no sound device"
  said | grep -q 'no sound device' || fail "the message is not of the sound device: $(said)"
  told=1
  sound_home "$work/later"  # the device is there now
  row 146
  heard "SHE WRITES once there is a device" 4
  ;;

wrong-dll)
  other=32
  [[ $bits == 32 ]] && other=64
  # The 64-bit build keeps the 32-bit one in i686/; the 32-bit one's DLL is beside the 64-bit program.
  if [[ $bits == 64 ]]; then dll=$here/i686/libespeak-ng.dll; else dll=$here/../libespeak-ng.dll; fi
  copy_program "$work/wrong"
  cp "$dll" "$work/wrong/libespeak-ng.dll"
  start "$work/wrong" "$work/home"
  row 53
  dismiss "a $other-bit DLL"
  said | grep -q "built for $other-bit Windows; this is the $bits-bit program" ||
    fail "the message does not name the DLL's kind: $(said)"
  echo "said: $(said | sed 's/.*cannot read aloud: //')"
  [[ -z $(recordings) ]] || fail "sound from a DLL of the other kind"
  answering "a $other-bit DLL"
  ;;

*) fail "no case $case" ;;
esac
stop
echo "$case: passed"
