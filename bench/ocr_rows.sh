#!/usr/bin/env bash
# Reads every tense window's rows back by OCR at each scale: j3-row-pictures draws the
# rows of every tense on the memory display, each row's Tamil picture and English label
# is cropped from the presented window, tesseract reads it (tam for the pictures, eng
# for the labels, one line each), and the character error rate against the texts the
# program holds is printed as "name value" lines. A measurement, not a test: nothing
# here fails on a rate.
#   ocr_rows.sh BUILD_DIR [SCALE...]        (scales 1 2 3 4 by default)
set -euo pipefail

usage="usage: ocr_rows.sh BUILD_DIR [SCALE...]"
build=${1:?$usage}
shift
scales=("$@")
[[ ${#scales[@]} -gt 0 ]] || scales=(1 2 3 4)
rows=$build/bench/j3-row-pictures
[[ -x $rows ]] || { echo "ocr_rows.sh: no $rows (build the bench programs first)" >&2; exit 1; }
for tool in tesseract convert python3; do
  command -v $tool >/dev/null || { echo "ocr_rows.sh: $tool is missing (scripts/deps.sh bench)" >&2; exit 1; }
done
for lang in tam eng; do
  tesseract --list-langs 2>/dev/null | grep -qx $lang ||
    { echo "ocr_rows.sh: tesseract has no $lang model (scripts/deps.sh bench)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One scale: the windows drawn, the crops cut, both languages read in one tesseract
# process each (a list of images, one page each, pages apart by form feeds).
read_scale() {
  local scale=$1 dir=$work/$1
  mkdir -p "$dir"
  "$rows" "$scale" "$dir" >"$dir/rows.txt"
  : >"$dir/label.list"
  : >"$dir/picture.list"
  local n=0 voice tense row kind x y w h text
  while read -r voice tense row kind x y w h text; do
    local crop=$dir/$kind-$n.png
    # A margin of the row's own ground around the crop, as a line of a page has.
    convert "$dir/$voice-$tense.png" -crop "${w}x${h}+${x}+${y}" +repage \
      -bordercolor "$(convert "$dir/$voice-$tense.png" -format "%[pixel:p{$x,$y}]" info:)" -border "$((h / 2))" "$crop"
    echo "$crop" >>"$dir/$kind.list"
    printf '%s\n' "$text" >>"$dir/$kind.expected"
    n=$((n + 1))
  done <"$dir/rows.txt"
  tesseract "$dir/picture.list" "$dir/picture.read" -l tam --psm 7 >/dev/null 2>&1
  tesseract "$dir/label.list" "$dir/label.read" -l eng --psm 7 >/dev/null 2>&1
}

pids=()
for scale in "${scales[@]}"; do
  read_scale "$scale" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

# Character error rate: edits (Levenshtein, over Unicode code points) over the
# expected characters, summed over the rows. Both sides have their blanks made single
# and the zero-width non-joiner tesseract's Tamil model writes after a pulli taken out
# (it draws nothing); anything else read wrong counts.
python3 - "$work" "${scales[@]}" <<'EOF'
import sys, pathlib

def norm(s):
    return " ".join(s.replace("\u200c", "").replace("\u200d", "").split())

def edits(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        prev, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (ca != cb))
    return row[-1]

work = pathlib.Path(sys.argv[1])
for scale in sys.argv[2:]:
    d = work / scale
    for kind, lang in (("picture", "tam"), ("label", "eng")):
        expected = [norm(l) for l in (d / f"{kind}.expected").read_text(encoding="utf-8").split("\n")[:-1]]
        pages = (d / f"{kind}.read.txt").read_text(encoding="utf-8").split("\f")
        read = [norm(p) for p in pages[: len(expected)]]
        read += [""] * (len(expected) - len(read))
        errors = sum(edits(e, r) for e, r in zip(expected, read))
        chars = sum(len(e) for e in expected)
        wrong = [(e, r) for e, r in zip(expected, read) if e != r]
        print(f"ocr.{lang}.{scale}.rows {len(expected)}")
        print(f"ocr.{lang}.{scale}.rows_wrong {len(wrong)}")
        print(f"ocr.{lang}.{scale}.chars {chars}")
        print(f"ocr.{lang}.{scale}.errors {errors}")
        print(f"ocr.{lang}.{scale}.cer_percent {100 * errors / chars:.1f}")
        # No row holds a stop, comma, colon or quote: those the reader adds (a stop at a
        # line's end, taken for a sentence's) are counted apart from letters misread.
        marks = ".,:;'\u2018\u2019\""
        bare = sum(edits(e, "".join(c for c in r if c not in marks or c in e)) for e, r in zip(expected, read))
        print(f"ocr.{lang}.{scale}.cer_letters_percent {100 * bare / chars:.1f}")
        # The misreadings met most often, a word for a word, as an example.
        words = {}
        for e, r in wrong:
            ew, rw = e.split(), r.split()
            if len(ew) == len(rw):
                for a, b in zip(ew, rw):
                    if a != b:
                        words[(a, b)] = words.get((a, b), 0) + 1
        for k, ((a, b), count) in enumerate(sorted(words.items(), key=lambda kv: -kv[1])[:3], 1):
            print(f"ocr.{lang}.{scale}.misread{k} {a} read as {b} ({count} of {len(expected)} rows)")
EOF
