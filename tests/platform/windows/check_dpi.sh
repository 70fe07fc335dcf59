#!/usr/bin/env bash
# The Windows program under Wine at one DPI on one screen (a case of the table in
# CMakeLists.txt): every window is SCALE times its 100 % size (DPI / 96 to the nearest
# eighth, lowered to the largest eighth at which the tense windows fit the screen), the
# menu, both tense windows with a tense chosen and About show every picture (the owner-
# drawn buttons and the bitmap statics of the four dialogs) pixel for pixel as the
# Linux program (LINUX_PROGRAM, when given) draws it on the same screen at the same
# Xft.dpi; the hand over a tense button is 32 x 32 times SCALE; the title strip drags
# the window from its last row of pixels; and in the
# passive-voice window the Future perfect rows, the longest texts,
# show whole on their one line: THEM wider than YOU wider than ME (a label wraps a word
# it cannot hold onto a line nobody sees), and inside the label. What it measured and
# the shots go to RESULTS/SCREEN-DPI.*, for compare_dpi.sh to set against 96 DPI.
# Usage: check_dpi.sh WINE_RUN PROGRAM_RUN PROGRAM PREFIX WINDRES RESULTS SCREEN DPI SCALE [LINUX_PROGRAM]
# (PROGRAM_RUN starts PROGRAM; SCREEN is WIDTHxHEIGHT)
set -euo pipefail
run=$1 start=$2 program=$3 prefix=$4 windres=$5 results=$6 screen=$7 dpi=$8 scale=$9 linux=${10:-}
for tool in Xvfb xdotool import compare xrdb; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }; done
/usr/bin/python3 -c 'import Xlib.ext.xfixes' 2>/dev/null || { echo "missing python3-xlib"; exit 77; }
export WINEDEBUG=-all
case=$results/$screen-$dpi
mkdir -p "$results"
rm -f "$case".*  # a case that fails leaves nothing for the comparison to take as passed

source "$(dirname "$0")/x_screen.sh"
# A copy of the prefix of its own: the DPI it sets is gone with it.
own_prefix "$prefix"
x_screen "$screen"

# The layout's arithmetic, as both programs round it: a template's units in 100 %
# pixels (half away from zero), and a 100 % coordinate of the client area in device
# pixels, every edge rounded from the window's corner outside its 3-pixel frame.
px() { awk -v u="$1" 'BEGIN { v = u * 3 / 2; print (v < 0 ? -int(-v + 0.5) : int(v + 0.5)) }'; }
py() { awk -v u="$1" 'BEGIN { v = u * 13 / 8; print (v < 0 ? -int(-v + 0.5) : int(v + 0.5)) }'; }
dev() { awk -v v="$1" -v s="$scale" 'BEGIN { print int((3 + v) * s + 0.5) - int(3 * s + 0.5) }'; }
frame=$(awk -v s="$scale" 'BEGIN { print int(3 * s + 0.5) }')  # the Linux program's frame

rc=$("$windres" -i "$program" -O rc)
# The size of a dialog template at 100 %, in pixels.
size_of() { read -r w h < <(sed -n "s/^\"$1\" DIALOG [0-9]*, [0-9]*, \([0-9]*\), \([0-9]*\)\$/\1 \2/p" <<<"$rc"); echo "$(px "$w") $(py "$h")"; }
# The pictures of a dialog in dialog units: owner-drawn buttons and bitmap statics.
pictures_of() {
  sed -n "/^\"$1\" DIALOG/,/^END/s/^ *CONTROL .*\", *-\{0,1\}[0-9]*, *\"\([A-Z]*\)\", *\(0x[0-9a-f]*\), *\(.*\)\$/\1 \2 \3/p" <<<"$rc" |
    while read -r class style rect; do
      if [[ $class == BUTTON && $((style & 15)) == 11 || $class == STATIC && $((style & 31)) == 14 ]]; then
        echo "${rect//,/}"
      fi
    done
}
# Its frames and lines (SS_BLACKFRAME .. SS_WHITEFRAME, SS_ETCHEDHORZ .. SS_ETCHEDFRAME):
# the system draws them, a pixel wide under Wine at every scale, the layer on Linux
# at the scale; where one crosses a picture, its edges are left out of the comparison.
frames_of() {
  sed -n "/^\"$1\" DIALOG/,/^END/s/^ *CONTROL .*\", *-\{0,1\}[0-9]*, *\"STATIC\", *\(0x[0-9a-f]*\), *\(.*\)\$/\1 \2/p" <<<"$rc" |
    while read -r style rect; do
      (((style & 31) >= 7 && (style & 31) <= 9 || (style & 31) >= 16 && (style & 31) <= 18)) && echo "${rect//,/}"
    done
}
pictures_of MAINDLG >"$work/pictures-MAINDLG"
pictures_of MENSDLG >"$work/pictures-MENSDLG"
pictures_of PASSDLG >"$work/pictures-PASSDLG"
pictures_of ABTDLG >"$work/pictures-ABTDLG"
[[ $(wc -l <"$work/pictures-MENSDLG") -gt 20 ]] || fail "found only $(wc -l <"$work/pictures-MENSDLG") pictures in MENSDLG"
# The labels 601, 606 and 607 of PASSDLG, as the program has them.
sed -n '/^"PASSDLG" DIALOG/,/^END/s/^ *CONTROL .*, *\(60[167]\), *"STATIC", *0x[0-9a-f]*, *\(.*\)$/\1 \2/p' <<<"$rc" |
  tr -d , >"$work/labels"
[[ $(wc -l <"$work/labels") == 3 ]] || fail "found $(wc -l <"$work/labels") of the labels 601, 606, 607 in PASSDLG"

# The client area's place on the screen: the window less its 3-pixel dialog frame.
client_of() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$((X + 3)) $((Y + 3)) $((WIDTH - 6)) $((HEIGHT - 6))"; }
# The Linux program's window of 100 % client size W x H: the layer draws its 3-pixel
# frame and the client area at the scale, each edge rounded from the window's corner.
linux_client_of() {  # WINDOW W H
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local outer_w outer_h
  outer_w=$(awk -v w="$2" -v s="$scale" 'BEGIN { print int((w + 6) * s + 0.5) }')
  outer_h=$(awk -v h="$3" -v s="$scale" 'BEGIN { print int((h + 6) * s + 0.5) }')
  [[ "$WIDTH $HEIGHT" == "$outer_w $outer_h" ]] ||
    fail "at Xft.dpi $dpi on $screen a Linux window is ${WIDTH}x$HEIGHT, not ${outer_w}x$outer_h (its ${2}x$3 and frame at $scale x)"
  echo "$((X + frame)) $((Y + frame)) $(dev "$2") $(dev "$3")"
}
# A point of the client area given in dialog units, as the 100 % layout has it, at the scale.
click_units() {  # CLIENT_X CLIENT_Y X Y
  xdotool mousemove $(($1 + $(dev "$(px "$3")"))) $(($2 + $(dev "$(py "$4")"))) click 1
}
# The client size a window of 100 % size W x H must have at the scale: within a pixel
# of W x H times it.
expect_scaled() {  # WHAT W H GOT_W GOT_H
  awk -v w="$2" -v h="$3" -v gw="$4" -v gh="$5" -v s="$scale" \
    'BEGIN { d1 = gw - w * s; d2 = gh - h * s; exit !(d1 > -1 && d1 < 1 && d2 > -1 && d2 < 1) }' ||
    fail "at $dpi DPI on $screen the $1 is ${4}x$5, not $scale x ${2}x$3"
}
# The dark red ink of a label (X Y W H in dialog units) in FILE, a shot of a window:
# its width, height and left edge in pixels.
label_ink() {  # FILE X Y W H
  local x y w h
  x=$(dev "$(px "$2")") y=$(dev "$(py "$3")")
  w=$(($(dev $(($(px "$2") + $(px "$4")))) - x)) h=$(($(dev $(($(py "$3") + $(py "$5")))) - y))
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 25% -fill white +opaque 'rgb(128,0,0)' \
    -fill black -opaque 'rgb(128,0,0)' -format '%@\n' info: | sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+.*/\1 \2 \3/p'
}
# A band over every edge of the dialog's frames and lines: a rectangle "L,T R,B" a line.
frame_bands() {  # DIALOG
  local x y cx cy l t r b band
  band=$(awk -v s="$scale" 'BEGIN { print int(s) + 1 }')
  frames_of "$1" | while read -r x y cx cy; do
    l=$(dev "$(px "$x")") t=$(dev "$(py "$y")")
    r=$(($(dev $(($(px "$x") + $(px "$cx")))) - 1)) b=$(($(dev $(($(py "$y") + $(py "$cy")))) - 1))
    echo "$l,$t $((l + band)),$b"
    echo "$((r - band)),$t $r,$b"
    echo "$l,$t $r,$((t + band))"
    echo "$l,$((b - band)) $r,$b"
  done
}
# Every picture of a dialog in SHOT against the same in WANT: the 100 % rectangle, as
# the dialog manager rounds it, clipped to the client area, at the scale.
compare_pictures() {  # DIALOG SHOT WANT CLIENT_W CLIENT_H
  local x y cx cy l t w h differ bands=()
  # Both shots with the frames' edges painted over alike.
  while read -r from to; do bands+=(-draw "rectangle $from $to"); done < <(frame_bands "$1")
  convert "$2" -fill black "${bands[@]}" "$work/shot-masked.png"
  convert "$3" -fill black "${bands[@]}" "$work/want-masked.png"
  while read -r x y cx cy; do
    l=$(px "$x") t=$(py "$y")
    w=$(($(dev $((l + $(px "$cx")))) - $(dev "$l"))) h=$(($(dev $((t + $(py "$cy")))) - $(dev "$t")))
    l=$(dev "$l") t=$(dev "$t")
    ((l < 0)) && { w=$((w + l)); l=0; }
    ((l + w > $4)) && w=$(($4 - l))
    ((t + h > $5)) && h=$(($5 - t))
    ((w > 0 && h > 0)) || continue
    convert "$work/shot-masked.png" -crop "${w}x$h+$l+$t" +repage "$work/got.png"
    convert "$work/want-masked.png" -crop "${w}x$h+$l+$t" +repage "$work/want.png"
    differ=$(compare -metric AE "$work/want.png" "$work/got.png" null: 2>&1 || true)
    [[ "$differ" == 0 ]] ||
      fail "at $dpi DPI on $screen the $1 picture at $x,$y ($cx x $cy units) differs from the Linux program's in $differ pixels"
  done <"$work/pictures-$1"
}

# Exit (500) of a tense window, and its window gone.
close_tense() {  # CLIENT_X CLIENT_Y WINDOW
  click_units "$1" "$2" 15 250
  xdotool mousemove 0 0
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^J3-TENSE$' 2>/dev/null | grep -qx "$3" || return 0
    sleep 0.1
  done
  fail "at $dpi DPI on $screen Exit did not close a tense window"
}

"$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wineserver -w
"$start" &
tutor=$!
menu=$(window_of J3-Tense)
[[ -n "$menu" ]] || fail "no tutor window appeared at $dpi DPI"
read -r mx my mw mh < <(client_of "$menu")
read -r w100 h100 < <(size_of MAINDLG)
echo "$dpi DPI on $screen: menu ${mw}x${mh} (${w100}x$h100 at 100 %)"
expect_scaled menu "$w100" "$h100" "$mw" "$mh"
import -window root -depth 8 -crop "${mw}x${mh}+${mx}+${my}" +repage "$work/menu.png"
click_units "$mx" "$my" 47 37  # Active Voice (101)
active=$(window_of J3-TENSE "$menu")
[[ -n "$active" ]] || fail "no active-voice window appeared at $dpi DPI"
read -r ax ay aw ah < <(client_of "$active")
read -r w100 h100 < <(size_of MENSDLG)
echo "$dpi DPI on $screen: active-voice window ${aw}x${ah} (${w100}x$h100 at 100 %)"
expect_scaled "active-voice window" "$w100" "$h100" "$aw" "$ah"
before=$(screen_sum "${aw}x${ah}+${ax}+${ay}")
click_units "$ax" "$ay" 20 22  # Simple Present (501)
xdotool mousemove 0 0
settled_after "$before" "${aw}x${ah}+${ax}+${ay}" || fail "the active-voice rows were never drawn at $dpi DPI"
import -window root -depth 8 -crop "${aw}x${ah}+${ax}+${ay}" +repage "$work/active.png"
# Over a tense button the hand is 32 x 32 at the scale, from the scale's own set.
xdotool mousemove $((ax + $(dev "$(px 20)"))) $((ay + $(dev "$(py 22)"))) sleep 0.2 mousemove_relative 1 1 sleep 0.3
read -r cw ch < <(/usr/bin/python3 -c '
from Xlib import display
d = display.Display()
d.xfixes_query_version()
image = d.xfixes_get_cursor_image(d.screen().root)
print(image.width, image.height)')
hand=$(awk -v s="$scale" 'BEGIN { print int(32 * s + 0.5) }')
echo "$dpi DPI on $screen: the hand over a tense button is ${cw}x$ch"
[[ "$cw $ch" == "$hand $hand" ]] || fail "at $dpi DPI on $screen the hand is ${cw}x$ch, not ${hand}x$hand"
xdotool mousemove 0 0
# A press on the title strip's last row of pixels (20 at 100 %) drags the window.
strip=$(($(dev 20) - 1))
xdotool mousemove $((ax + 200)) $((ay + strip)) mousedown 1 sleep 0.2 mousemove $((ax + 230)) $((ay + strip + 20)) \
  sleep 0.2 mousemove $((ax + 260)) $((ay + strip + 40)) sleep 0.2 mouseup 1
sleep 0.3
read -r dx dy _ _ < <(client_of "$active")
[[ "$((dx - ax)) $((dy - ay))" == "60 40" ]] ||
  fail "at $dpi DPI on $screen a drag by the title strip's last row moved the window by $((dx - ax)),$((dy - ay)), not 60,40"
ax=$dx ay=$dy
close_tense "$ax" "$ay" "$active"

click_units "$mx" "$my" 52 52  # Passive Voice (102)
passive=$(window_of J3-TENSE "$menu")
[[ -n "$passive" ]] || fail "no passive-voice window appeared at $dpi DPI"
read -r px0 py0 pw ph < <(client_of "$passive")
read -r w100 h100 < <(size_of PASSDLG)
expect_scaled "passive-voice window" "$w100" "$h100" "$pw" "$ph"
before=$(screen_sum "${pw}x${ph}+${px0}+${py0}")
click_units "$px0" "$py0" 53 221  # Future perfect (511)
xdotool mousemove 0 0
settled_after "$before" "${pw}x${ph}+${px0}+${py0}" || fail "the passive-voice rows were never drawn at $dpi DPI"
import -window root -depth 8 -crop "${pw}x${ph}+${px0}+${py0}" +repage "$work/passive.png"
widths=()
while read -r id x y cx cy; do
  read -r iw ih il < <(label_ink "$work/passive.png" "$x" "$y" "$cx" "$cy") && ((iw > 0)) ||
    fail "at $dpi DPI on $screen label $id shows no text"
  label_w=$(($(dev $(($(px "$x") + $(px "$cx")))) - $(dev "$(px "$x")")))
  echo "$dpi DPI on $screen: label $id, ${iw}x$ih px of text from x $il, in $label_w px"
  ((il + iw < label_w)) || fail "at $dpi DPI on $screen the text of label $id reaches its right edge ($label_w px): cut off"
  widths+=("$iw")
  echo "$iw" >>"$work/label-widths"
done <"$work/labels"
((widths[2] > widths[1] && widths[1] > widths[0])) ||
  fail "at $dpi DPI on $screen the Future perfect texts by ME, YOU, THEM are ${widths[*]} px wide: a word is missing"
close_tense "$px0" "$py0" "$passive"
click_units "$mx" "$my" 20 65  # About (104)
xdotool mousemove 0 0  # the next program's menu is not lit under the pointer
about=$(window_of 'About J3-Tense')
[[ -n "$about" ]] || fail "no About window appeared at $dpi DPI"
read -r bx by bw bh < <(client_of "$about")
read -r w100 h100 < <(size_of ABTDLG)
expect_scaled "About window" "$w100" "$h100" "$bw" "$bh"
sleep 0.5
import -window root -depth 8 -crop "${bw}x${bh}+${bx}+${by}" +repage "$work/about.png"
kill "$tutor"; wait "$tutor" 2>/dev/null || true; tutor=
wineserver -w

# The Linux program on the same screen at the same Xft.dpi, the same tense chosen.
if [[ -n $linux ]]; then
  xrdb -merge <<<"Xft.dpi: $dpi"
  mkdir -p "$work/home"
  HOME=$work/home XDG_RUNTIME_DIR=$work/home "$linux" &
  tutor=$!
  lmenu=$(window_of J3-Tense)
  [[ -n "$lmenu" ]] || fail "no Linux tutor window appeared at Xft.dpi $dpi"
  read -r lx ly lw lh < <(linux_client_of "$lmenu" $(size_of MAINDLG))
  [[ "$lw $lh" == "$mw $mh" ]] || fail "at Xft.dpi $dpi on $screen the Linux menu is ${lw}x$lh, the Windows one ${mw}x$mh"
  import -window root -depth 8 -crop "${lw}x${lh}+${lx}+${ly}" +repage "$work/linux-menu.png"
  click_units "$lx" "$ly" 47 37
  lactive=$(window_of J3-TENSE "$lmenu")
  [[ -n "$lactive" ]] || fail "no Linux active-voice window at Xft.dpi $dpi"
  read -r lax lay law lah < <(linux_client_of "$lactive" $(size_of MENSDLG))
  [[ "$law $lah" == "$aw $ah" ]] ||
    fail "at Xft.dpi $dpi on $screen the Linux active-voice window is ${law}x$lah, the Windows one ${aw}x$ah"
  before=$(screen_sum "${law}x${lah}+${lax}+${lay}")
  click_units "$lax" "$lay" 20 22
  xdotool mousemove 0 0
  settled_after "$before" "${law}x${lah}+${lax}+${lay}" || fail "the Linux active-voice rows were never drawn"
  import -window root -depth 8 -crop "${law}x${lah}+${lax}+${lay}" +repage "$work/linux-active.png"
  close_tense "$lax" "$lay" "$lactive"
  click_units "$lx" "$ly" 52 52  # Passive Voice (102)
  lpassive=$(window_of J3-TENSE "$lmenu")
  [[ -n "$lpassive" ]] || fail "no Linux passive-voice window at Xft.dpi $dpi"
  read -r lpx lpy lpw lph < <(linux_client_of "$lpassive" $(size_of PASSDLG))
  before=$(screen_sum "${lpw}x${lph}+${lpx}+${lpy}")
  click_units "$lpx" "$lpy" 53 221  # Future perfect (511)
  xdotool mousemove 0 0
  settled_after "$before" "${lpw}x${lph}+${lpx}+${lpy}" || fail "the Linux passive-voice rows were never drawn"
  import -window root -depth 8 -crop "${lpw}x${lph}+${lpx}+${lpy}" +repage "$work/linux-passive.png"
  close_tense "$lpx" "$lpy" "$lpassive"
  click_units "$lx" "$ly" 20 65  # About (104)
  xdotool mousemove 0 0
  labout=$(window_of 'About J3-Tense')
  [[ -n "$labout" ]] || fail "no Linux About window at Xft.dpi $dpi"
  read -r lbx lby lbw lbh < <(linux_client_of "$labout" $(size_of ABTDLG))
  sleep 0.5
  import -window root -depth 8 -crop "${lbw}x${lbh}+${lbx}+${lby}" +repage "$work/linux-about.png"
  kill "$tutor"; wait "$tutor" 2>/dev/null || true; tutor=
  compare_pictures MAINDLG "$work/menu.png" "$work/linux-menu.png" "$mw" "$mh"
  compare_pictures MENSDLG "$work/active.png" "$work/linux-active.png" "$aw" "$ah"
  compare_pictures PASSDLG "$work/passive.png" "$work/linux-passive.png" "$pw" "$ph"
  compare_pictures ABTDLG "$work/about.png" "$work/linux-about.png" "$bw" "$bh"
  echo "$dpi DPI on $screen: every picture of the four windows as the Linux program draws it"
fi

# For the comparison with 96 DPI on the same screen.
for shot in menu active passive; do cp "$work/$shot.png" "$case.$shot.png"; done
cp "$work/pictures-MENSDLG" "$results/pictures-MENSDLG"
cp "$work/label-widths" "$case.label-widths"
echo "$scale" >"$case.scale"
[[ -n ${J3_TEST_PNG_DIR:-} ]] && cp "$work/passive.png" "$J3_TEST_PNG_DIR/passive-$screen-$dpi.png" 2>/dev/null
echo "$dpi DPI on $screen: every window $scale times its size, every sentence whole"
