#!/usr/bin/env bash
# Remakes the README's screenshots in docs/screenshots/ from the program itself: the
# Linux build in build/ on a private X server, clicked with xdotool and read back with
# ImageMagick; and, where build-windows/ holds a tested Windows build, that program
# under Wine. Builds build/ first if it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh docs
[[ -x build/j3-tense ]] || { cmake --preset linux -DJ3_BUILD_ARTWORK=OFF >/dev/null && cmake --build --preset linux -j"$(nproc)"; }
out=docs/screenshots
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY

# The window whose title is $1 (xdotool matches titles without case), once it is
# mapped, other than the windows named after it.
window() {
  local title=$1 id
  shift
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      [[ " $* " == *" $id "* ]] || { echo "$id"; return; }
    done
    sleep 0.1
  done
  echo "no window $title" >&2
  return 1
}

# Moves the pointer to the middle of a control given in dialog units (x y w h) of
# window $1: a unit is 1.5 pixels across and 1.625 down, inside a 3-pixel frame, all
# times the scale the program shows itself at.
scale=1
point() {
  local win=$1 x=$2 y=$3 w=$4 h=$5
  xdotool mousemove --window "$win" "$((scale * (2 * x + w) * 3 / 4 + 3))" "$((scale * (2 * y + h) * 13 / 16 + 3))"
}
click() { point "$@"; xdotool click 1; }

# Saves window $1 as $2 once two reads a moment apart agree: the program has painted.
# Further arguments go to import (a crop of the root window, say).
shot() {
  local win=$1 file=$2 before=""
  shift 2
  for _ in $(seq 50); do
    import -window "$win" -depth 8 "$@" "$work/now.png"
    local now
    now=$(md5sum <"$work/now.png")
    [[ "$now" == "$before" ]] && break
    before=$now
    sleep 0.1
  done
  cp "$work/now.png" "$file"
  echo "wrote $file"
}

# Waits until window $1 is gone.
gone() { while xdotool getwindowname "$1" >/dev/null 2>&1; do sleep 0.1; done; }

run_screens() {
  local program=$1 prefix=$2
  "$program" >"$work/program.log" 2>&1 &
  pids+=($!)
  local menu
  menu=$(window "J3-Tense")
  if [[ "$prefix" == *-200 ]]; then
    click "$menu" 15 30 65 14
    local active
    active=$(window "J3-TENSE" "$menu")
    click "$active" 13 16 97 12  # Simple Present
    point "$active" 13 34 117 12  # Present continuous, lit under the pointer
    shot "$active" "$out/$prefix.png"
    click "$active" 15 246 25 12  # Exit
    gone "$active"
    click "$menu" 15 75 25 14
    wait "${pids[-1]}" || true
    return
  fi
  if [[ -z "$prefix" ]]; then
    point "$menu" 15 30 65 14  # Active Voice, lit under the pointer
    shot "$menu" "$out/main-menu.png"
    click "$menu" 15 30 65 14
    local active
    active=$(window "J3-TENSE" "$menu")
    click "$active" 13 73 162 12  # Present perfect continuous
    point "$active" 100 262 1 1   # the pointer off the buttons, below them
    shot "$active" "$out/active-voice.png"
    click "$active" 13 34 117 12  # Present continuous, copied and pasted into a text box
    for _ in $(seq 50); do  # the program takes the key in its own time
      xdotool key ctrl+c
      xclip -selection clipboard -o >"$work/rows.txt" 2>/dev/null && [[ -s "$work/rows.txt" ]] && break
      sleep 0.1
    done
    shot "$active" "$work/active.png"
    zenity --text-info --editable --filename="$work/rows.txt" --width=634 --height=270 --title=Notes 2>/dev/null &
    pids+=($!)
    shot "$(window Notes)" "$work/notes.png"
    kill "${pids[-1]}"
    convert "$work/active.png" "$work/notes.png" -background white -gravity west -append "$out/copy-paste.png"
    echo "wrote $out/copy-paste.png"
    click "$active" 15 246 25 12  # Exit
    gone "$active"
    click "$menu" 15 45 75 14     # Passive Voice
    local passive
    passive=$(window "J3-TENSE" "$menu")
    click "$passive" 5 120 72 12  # Simple Past
    point "$passive" 60 262 1 1
    shot "$passive" "$out/passive-voice.png"
  else
    click "$menu" 15 45 75 14
    local passive
    passive=$(window "J3-TENSE" "$menu")
    click "$passive" 5 215 97 12  # Future perfect
    point "$passive" 60 262 1 1
    shot "$passive" "$out/$prefix-passive-voice.png"
  fi
  click "$passive" 10 245 25 12  # Exit
  gone "$passive"
  click "$menu" 15 75 25 14      # Exit
  wait "${pids[-1]}" || true
}

run_screens build/j3-tense ""
if [[ -x build-windows/j3-tense-wine && -d build-windows/wine-prefix ]]; then
  run_screens build-windows/j3-tense-wine windows
  # At 200 %: the desktop's 192 DPI, set in the test prefix for this run only.
  desktop='HKCU\Control Panel\Desktop'
  build-windows/wine-run reg add "$desktop" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
  WINEPREFIX=$PWD/build-windows/wine-prefix wineserver -w
  scale=2
  run_screens build-windows/j3-tense-wine windows-active-voice-200
  scale=1
  build-windows/wine-run reg delete "$desktop" /v LogPixels /f >/dev/null
  WINEPREFIX=$PWD/build-windows/wine-prefix wineserver -w
else
  echo "skipped $out/windows-*.png: no tested Windows build (scripts/build-windows.sh, then ctest --test-dir build-windows)"
fi
