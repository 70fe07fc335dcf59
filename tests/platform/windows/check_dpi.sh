#!/usr/bin/env bash
# The Windows program from 96 to 240 DPI under Wine: its windows are N times their
# 100 % size (N = DPI / 96 rounded), and every picture of the active-voice window, with
# a tense chosen, is drawn from the art set of N (at 144 and 192 DPI): pixel for pixel
# what the Linux program (LINUX_PROGRAM, when given) shows at --scale N on the same
# screen, and not the 100 % picture N x N pixels per pixel. The
# pictures are the program's own owner-drawn buttons and bitmap statics, read from its
# MENSDLG; the labels, in a scalable face at 8 points times N, are not compared with
# ours, but their sentences are N times as wide as at 96 DPI (within a tenth); and in
# the passive-voice window at every DPI the Future perfect rows, the longest
# texts, show whole on their one line: THEM wider than YOU wider than ME (a label
# wraps a word it cannot hold onto a line nobody sees), and inside the label.
# Usage: check_dpi.sh WINE_RUN PROGRAM_RUN PROGRAM PREFIX WINDRES [LINUX_PROGRAM]
# (PROGRAM_RUN starts PROGRAM)
set -euo pipefail
run=$1 start=$2 program=$3 prefix=$4 windres=$5 linux=${6:-}
for tool in Xvfb xdotool import compare; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }; done
export WINEDEBUG=-all

source "$(dirname "$0")/x_screen.sh"
# A copy of the prefix of its own: the DPI it sets is gone with it.
own_prefix "$prefix"
x_screen 2000x1400  # holds the tense windows at 3 x

# The pictures of MENSDLG in dialog units: owner-drawn buttons and bitmap statics.
"$windres" -i "$program" -O rc | sed -n '/^"MENSDLG" DIALOG/,/^END/s/^ *CONTROL .*", *-\{0,1\}[0-9]*, *"\([A-Z]*\)", *\(0x[0-9a-f]*\), *\(.*\)$/\1 \2 \3/p' |
  while read -r class style rect; do
    if [[ $class == BUTTON && $((style & 15)) == 11 || $class == STATIC && $((style & 31)) == 14 ]]; then
      echo "${rect//,/}"
    fi
  done >"$work/pictures"
[[ $(wc -l <"$work/pictures") -gt 20 ]] || fail "found only $(wc -l <"$work/pictures") pictures in MENSDLG"

# The client area's place on the screen: the window less its 3-pixel dialog frame.
client_of() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$((X + 3)) $((Y + 3)) $((WIDTH - 6)) $((HEIGHT - 6))"; }
# A point of the client area given in dialog units at scale N, as the 100 % layout has it.
click_units() {  # CLIENT_X CLIENT_Y N X Y
  xdotool mousemove $(($1 + $3 * (($4 * 3 + 1) / 2))) $(($2 + $3 * (($5 * 13 + 4) / 8))) click 1
}

# The dark red ink of a label (X Y W H in dialog units) in FILE, a shot of a window at
# N x: its width, height and left edge in pixels.
label_ink() {  # FILE N X Y W H
  local x=$(($2 * (($3 * 3 + 1) / 2))) y=$(($2 * (($4 * 13 + 4) / 8)))
  local w=$(($2 * (($5 * 3 + 1) / 2))) h=$(($2 * (($6 * 13 + 4) / 8)))
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 25% -fill white +opaque 'rgb(128,0,0)' \
    -fill black -opaque 'rgb(128,0,0)' -format '%@\n' info: | sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+.*/\1 \2 \3/p'
}
# The labels 601, 606 and 607 of PASSDLG, as the program has them.
"$windres" -i "$program" -O rc | sed -n '/^"PASSDLG" DIALOG/,/^END/s/^ *CONTROL .*, *\(60[167]\), *"STATIC", *0x[0-9a-f]*, *\(.*\)$/\1 \2/p' |
  tr -d , >"$work/labels"
[[ $(wc -l <"$work/labels") == 3 ]] || fail "found $(wc -l <"$work/labels") of the labels 601, 606, 607 in PASSDLG"

for dpi in 96 120 144 168 192 216 240; do
  n=$(((dpi + 48) / 96))
  "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wineserver -w
  "$start" &
  tutor=$!
  menu=$(window_of J3-Tense)
  [[ -n "$menu" ]] || fail "no tutor window appeared at $dpi DPI"
  read -r mx my mw mh < <(client_of "$menu")
  echo "$dpi DPI: menu ${mw}x${mh}"
  echo "$mw $mh" >"$work/menu-$dpi"
  click_units "$mx" "$my" "$n" 47 37  # Active Voice (101)
  active=$(window_of J3-TENSE "$menu")
  [[ -n "$active" ]] || fail "no active-voice window appeared at $dpi DPI"
  read -r ax ay aw ah < <(client_of "$active")
  echo "$dpi DPI: active-voice window ${aw}x${ah}"
  echo "$aw $ah" >"$work/active-$dpi"
  before=$(screen_sum "${aw}x${ah}+${ax}+${ay}")
  click_units "$ax" "$ay" "$n" 20 22  # Simple Present (501)
  xdotool mousemove 0 0
  settled_after "$before" "${aw}x${ah}+${ax}+${ay}" || fail "the active-voice rows were never drawn at $dpi DPI"
  import -window root -depth 8 -crop "${aw}x${ah}+${ax}+${ay}" +repage "$work/active-$dpi.png"
  click_units "$ax" "$ay" "$n" 20 251  # Exit (500)
  xdotool mousemove 0 0
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^J3-TENSE$' 2>/dev/null | grep -qx "$active" || break
    sleep 0.1
  done

  click_units "$mx" "$my" "$n" 52 52  # Passive Voice (102)
  passive=$(window_of J3-TENSE "$menu")
  [[ -n "$passive" ]] || fail "no passive-voice window appeared at $dpi DPI"
  read -r px py pw ph < <(client_of "$passive")
  before=$(screen_sum "${pw}x${ph}+${px}+${py}")
  click_units "$px" "$py" "$n" 53 221  # Future perfect (511)
  xdotool mousemove 0 0
  settled_after "$before" "${pw}x${ph}+${px}+${py}" || fail "the passive-voice rows were never drawn at $dpi DPI"
  import -window root -depth 8 -crop "${pw}x${ph}+${px}+${py}" +repage "$work/passive-$dpi.png"
  widths=()
  while read -r id x y cx cy; do
    read -r iw ih il < <(label_ink "$work/passive-$dpi.png" "$n" "$x" "$y" "$cx" "$cy") && ((iw > 0)) ||
      fail "at $dpi DPI label $id shows no text"
    label_w=$((n * ((cx * 3 + 1) / 2)))
    echo "$dpi DPI: label $id, ${iw}x$ih px of text from x $il, in $label_w px"
    ((il + iw < label_w)) || fail "at $dpi DPI the text of label $id reaches its right edge ($label_w px): cut off"
    widths+=("$iw")
    echo "$iw" >>"$work/label-widths-$dpi"
  done <"$work/labels"
  ((widths[2] > widths[1] && widths[1] > widths[0])) ||
    fail "at $dpi DPI the Future perfect texts by ME, YOU, THEM are ${widths[*]} px wide: a word is missing"
  [[ -n ${J3_TEST_PNG_DIR:-} ]] && cp "$work/passive-$dpi.png" "$J3_TEST_PNG_DIR"/ 2>/dev/null
  kill "$tutor"; wait "$tutor" 2>/dev/null || true; tutor=
  wineserver -w
done

read -r w1 h1 <"$work/menu-96"
read -r a1 b1 <"$work/active-96"
for dpi in 144 192; do
  n=$(((dpi + 48) / 96))
  read -r w h <"$work/menu-$dpi"
  [[ "$w $h" == "$((n * w1)) $((n * h1))" ]] || fail "menu at $n x is ${w}x$h, not $n x ${w1}x$h1"
  read -r a b <"$work/active-$dpi"
  [[ "$a $b" == "$((n * a1)) $((n * b1))" ]] || fail "active-voice window at $n x is ${a}x$b, not $n x ${a1}x$b1"
  # The labels' text grows with the window and its pictures.
  paste "$work/label-widths-96" "$work/label-widths-$dpi" | while read -r once now; do
    ((10 * now >= 9 * n * once && 10 * now <= 11 * n * once)) ||
      fail "at $dpi DPI a sentence is $now px wide, at 96 DPI $once: not $n times as wide"
  done
  convert "$work/active-96.png" -sample "$((n * 100))%" "$work/blown-up.png"
  # The Linux program at --scale N, the same tense chosen, on the same screen.
  if [[ -n $linux ]]; then
    mkdir -p "$work/home"
    HOME=$work/home "$linux" --scale "$n" &
    native=$!
    lmenu=$(window_of J3-Tense)
    [[ -n "$lmenu" ]] || fail "no Linux tutor window appeared at --scale $n"
    # Its frame, drawn by the layer, is n times 3 pixels.
    linux_client_of() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$((X + 3 * n)) $((Y + 3 * n)) $((WIDTH - 6 * n)) $((HEIGHT - 6 * n))"; }
    read -r lx ly _ _ < <(linux_client_of "$lmenu")
    click_units "$lx" "$ly" "$n" 47 37
    lactive=$(window_of J3-TENSE "$lmenu")
    [[ -n "$lactive" ]] || fail "no Linux active-voice window at --scale $n"
    read -r lax lay law lah < <(linux_client_of "$lactive")
    click_units "$lax" "$lay" "$n" 20 22
    xdotool mousemove 0 0
    sleep 1
    import -window root -depth 8 -crop "${law}x${lah}+${lax}+${lay}" +repage "$work/expected.png"
    kill "$native"; wait "$native" 2>/dev/null || true
  fi
  while read -r x y cx cy; do
    # The 100 % rectangle, as the dialog manager rounds it, clipped to the client area.
    px=$(((x * 3 + 1) / 2)) py=$(((y * 13 + 4) / 8)) pw=$(((cx * 3 + 1) / 2)) ph=$(((cy * 13 + 4) / 8))
    ((px < 0)) && { pw=$((pw + px)); px=0; }
    ((px + pw > a1)) && pw=$((a1 - px))
    ((py + ph > b1)) && ph=$((b1 - py))
    ((pw > 0 && ph > 0)) || continue
    geometry="$((n * pw))x$((n * ph))+$((n * px))+$((n * py))"
    convert "$work/active-$dpi.png" -crop "$geometry" +repage "$work/got.png"
    if [[ -n $linux ]]; then
      convert "$work/expected.png" -crop "$geometry" +repage "$work/want.png"
      differ=$(compare -metric AE "$work/want.png" "$work/got.png" null: 2>&1 || true)
      [[ "$differ" == 0 ]] ||
        fail "at $dpi DPI the picture at $x,$y ($cx x $cy units) differs from the ${n}x set in $differ pixels"
    fi
    convert "$work/blown-up.png" -crop "$geometry" +repage "$work/blown.png"
    blocky=$(compare -metric AE "$work/blown.png" "$work/got.png" null: 2>&1 || true)
    # A picture of one colour is the same at every size; any other must be drawn anew.
    colours=$(convert "$work/got.png" -format '%k' info:)
    ((colours == 1)) || [[ "$blocky" != 0 ]] || fail "at $dpi DPI the picture at $x,$y is its 100 % pixels made $n x $n"
  done <"$work/pictures"
  echo "at $dpi DPI: every window $n times its size, every picture drawn from the ${n}x set${linux:+ as the Linux program draws it}"
done
