#!/usr/bin/env bash
# After every case of check_dpi.sh: on each screen, against the case at 96 DPI, every
# sentence of the passive-voice window is the scale times as wide (within a tenth: the
# labels' face is drawn anew at each size), and every picture of the active-voice
# window with more than one colour is drawn anew, not its 96-DPI pixels made larger.
# Usage: compare_dpi.sh RESULTS CASE... (CASE is SCREEN:DPI:SCALE, as CMakeLists.txt has them)
set -euo pipefail
results=$1
shift
for tool in convert compare; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
px() { awk -v u="$1" 'BEGIN { v = u * 3 / 2; print (v < 0 ? -int(-v + 0.5) : int(v + 0.5)) }'; }
py() { awk -v u="$1" 'BEGIN { v = u * 13 / 8; print (v < 0 ? -int(-v + 0.5) : int(v + 0.5)) }'; }
dev() { awk -v v="$1" -v s="$2" 'BEGIN { print int((3 + v) * s + 0.5) - int(3 * s + 0.5) }'; }

for case in "$@"; do
  IFS=: read -r screen dpi scale <<<"$case"
  [[ $dpi == 96 ]] && continue
  at96=$results/$screen-96 now=$results/$screen-$dpi
  for file in "$at96.label-widths" "$now.label-widths" "$now.active.png" "$at96.active.png"; do
    [[ -f $file ]] || fail "no $file: the case $screen at ${file#"$results/$screen-"} did not pass"
  done
  [[ $(cat "$now.scale") == "$scale" ]] || fail "$now.scale says $(cat "$now.scale"), the table $scale"
  paste "$at96.label-widths" "$now.label-widths" | while read -r once wide; do
    awk -v a="$once" -v b="$wide" -v s="$scale" 'BEGIN { exit !(b >= 0.9 * s * a && b <= 1.1 * s * a) }' ||
      fail "at $dpi DPI on $screen a sentence is $wide px wide, at 96 DPI $once: not $scale times as wide"
    echo "$dpi DPI on $screen: a sentence $wide px wide, $once at 96 DPI"
  done
  if [[ $scale != 1 ]]; then
    percent=$(awk -v s="$scale" 'BEGIN { print s * 100 }')
    convert "$at96.active.png" -sample "$percent%" "$work/blown-up.png"
    while read -r x y cx cy; do
      l=$(px "$x") t=$(py "$y")
      ((l < 0)) && continue
      w=$(($(dev $((l + $(px "$cx"))) "$scale") - $(dev "$l" "$scale")))
      h=$(($(dev $((t + $(py "$cy"))) "$scale") - $(dev "$t" "$scale")))
      geometry="${w}x$h+$(dev "$l" "$scale")+$(dev "$t" "$scale")"
      convert "$now.active.png" -crop "$geometry" +repage "$work/got.png"
      convert "$work/blown-up.png" -crop "$geometry" +repage "$work/blown.png"
      colours=$(convert "$work/got.png" -format '%k' info:)
      ((colours == 1)) && continue  # one colour is the same at every size
      blocky=$(compare -metric AE "$work/blown.png" "$work/got.png" null: 2>&1 || true)
      [[ "$blocky" != 0 ]] || fail "at $dpi DPI on $screen the picture at $x,$y is its 96-DPI pixels made larger"
    done <"$results/pictures-MENSDLG"
    echo "$dpi DPI on $screen: every picture of the active-voice window drawn anew at $scale x"
  fi
done
