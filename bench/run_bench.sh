#!/usr/bin/env bash
# Runs every benchmark of the tutor against the bare SDL2 and XCB floors and writes the
# figures, their ratios and goals to a Markdown file.
#   run_bench.sh SOURCE_DIR BUILD_DIR OUTPUT.md
set -euo pipefail

usage="usage: run_bench.sh SOURCE_DIR BUILD_DIR OUTPUT.md"
src=$(cd "${1:?$usage}" && pwd)
build=${2:?$usage}
out=${3:?$usage}
floor=$build/bench/j3-floor
xcbfloor=$build/bench/j3-xcb-floor
tutor=$build/j3-tense
launch=$build/bench/j3-launch
driver=$build/bench/j3-click-driver
sdlclick=$build/bench/j3-sdl-click
clickbench=$build/bench/j3-click-bench
rounds=${J3_BENCH_ROUNDS:-20}
idle_seconds=${J3_BENCH_IDLE:-10}
clicks=200

# ---- tools ---------------------------------------------------------------------
# As root the missing ones are installed; otherwise the apt-get line is printed and we stop.
"$src/scripts/deps.sh" bench

# The tutor at 1x for everything but the figures at a scale, whatever this desktop's scale.
unset GDK_SCALE

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
web_block=$(sed -n '/<!-- web bench: begin -->/,/<!-- web bench: end -->/p' "$out" 2>/dev/null || true)

declare -A v
read_figures() {  # "name value" lines into v
  while read -r name value; do v[$name]=$value; done
}
# Profiles name sources relative to the checkout, wherever it is.
strip_src() {
  awk -v prefix="$src/" '{ while ((i = index($0, prefix))) $0 = substr($0, 1, i - 1) substr($0, i + length(prefix)); print }'
}
calc() { awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
verdict() { awk "BEGIN { print ($1) ? \"met\" : \"**not met**\" }"; }

# ---- a tense click, in process -------------------------------------------------
echo "click benchmarks (Google Benchmark)" >&2
if [[ -x $clickbench ]]; then
  # Five repetitions, their median: one run of a second swings by half on a shared machine.
  "$clickbench" --benchmark_min_time=1 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/click.csv" --benchmark_out_format=csv >"$work/click.txt" 2>&1
  # name,iterations,real_time,cpu_time,time_unit,...
  while IFS=, read -r name iterations real cpu unit _; do
    name=${name//\"/}
    [[ $name == BM_*_median ]] || continue
    name=${name%_median}
    v[bench.$name.us]=$real
    v[bench.$name.iterations]=$iterations
  done <"$work/click.csv"
fi

echo "instructions per click (callgrind)" >&2
instructions() {  # voice route clicks scale -> total Ir of the run ($driver's)
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$driver" "$@" >/dev/null 2>&1
  awk '/^totals:/ { print $2 }' "$work/cg.out"
}
for voice in active passive; do
  for route in command pointer; do
    for scale in 1 1.5 2 3 4; do
      base=$(instructions $voice $route 0 $scale)
      full=$(instructions $voice $route $clicks $scale)
      v[ir.$voice.$route.$scale]=$(((full - base) / clicks))
      times=()
      for _ in 1 2 3 4 5; do
        # clicks N ns_per_click T presents_per_click P pixels_per_click X
        read -r _ _ _ ns _ _ _ pixels <<<"$("$driver" $voice $route 2000 $scale)"
        times+=("$ns")
      done
      v[driver.$voice.$route.$scale.us]=$(calc "$(median "${times[@]}") / 1000" 1)
      v[driver.$voice.$route.$scale.pixels]=$pixels
    done
  done
done
# The same clicks in a Release build, when one is named: the paint pass's goal is set in
# both build types.
release_driver=${J3_BENCH_RELEASE_BUILD:+$J3_BENCH_RELEASE_BUILD/bench/j3-click-driver}
if [[ -n $release_driver && -x $release_driver ]]; then
  for voice in active passive; do
    for route in command pointer; do
      base=$(driver=$release_driver instructions $voice $route 0 1)
      full=$(driver=$release_driver instructions $voice $route $clicks 1)
      v[ir.Release.$voice.$route]=$(((full - base) / clicks))
    done
  done
fi
build_type=$(awk -F= '/^CMAKE_BUILD_TYPE:/ { print $2 }' "$build/CMakeCache.txt")
for voice in active passive; do
  for route in command pointer; do v[ir.$build_type.$voice.$route]=${v[ir.$voice.$route.1]}; done
done

# Where a click's instructions go: only the command and its paint pass are collected.
valgrind --tool=callgrind --callgrind-out-file="$work/click.cg" --collect-atstart=no \
  "--toggle-collect=MemoryTutor::commandAndPaint*" "$driver" passive command $clicks >/dev/null 2>&1
callgrind_annotate "$work/click.cg" 2>/dev/null | grep -E '^ *[0-9,]+ \(' | sed -n 2,9p | strip_src |
  sed -E 's/ \[[^]]*\]$//; s#\./[^ ]*/##' >"$work/click_profile.txt"

# ---- a tense click on the sdl driver, under Xvfb, at 1x to 4x --------------------
echo "clicks and repaints on the sdl driver (Xvfb, 1x to 4x)" >&2
for voice in active passive; do
  for scale in 1 2 3 4; do
    # clicks N click_ns T click_cpu_ns C repaint_ns R repaint_cpu_ns P
    read -r _ _ _ wall _ cpu _ rwall _ rcpu <<<"$("$launch" xrun "$sdlclick" $voice $scale 2000 2>/dev/null)"
    v[sdl.$voice.$scale.click_us]=$(calc "$wall / 1000" 1)
    v[sdl.$voice.$scale.click_cpu_us]=$(calc "$cpu / 1000" 1)
    v[sdl.$voice.$scale.repaint_us]=$(calc "$rwall / 1000" 1)
    v[sdl.$voice.$scale.repaint_cpu_us]=$(calc "$rcpu / 1000" 1)
  done
done

# ---- whole processes under Xvfb --------------------------------------------------
echo "start-up: $rounds interleaved rounds" >&2
"$launch" startup "$rounds" "$floor" "$tutor" "$xcbfloor" >"$work/startup.txt"
read_figures <"$work/startup.txt"
# The tutor on the sdl driver (its module), for the record: a few rounds of its own.
J3_DISPLAY_DRIVER=sdl "$launch" startup 5 "$floor" "$tutor" "$xcbfloor" | sed 's/^startup\.tutor\./startup.tutor_sdl./' |
  grep '^startup\.tutor_sdl\.' >"$work/startup_sdl.txt"
read_figures <"$work/startup_sdl.txt"
echo "start-up at 1x to 4x: $rounds interleaved rounds" >&2
"$launch" scaled "$rounds" "$tutor" 1 1.5 2 3 4 >"$work/scaled.txt"
read_figures <"$work/scaled.txt"
echo "mapped libraries, and the pointer's wake-ups" >&2
"$launch" libraries floor="$floor" tutor="$tutor" xcb="$xcbfloor" >"$work/libraries.txt"
while read -r name value; do v[$name]=$value; done < <(grep -v '\.names ' "$work/libraries.txt")
"$launch" pointer floor="$floor" tutor="$tutor" xcb="$xcbfloor" >"$work/pointer.txt"
J3_DISPLAY_DRIVER=sdl "$launch" pointer tutor_sdl="$tutor" >>"$work/pointer.txt"
read_figures <"$work/pointer.txt"
echo "idle: ${idle_seconds} s each" >&2
"$launch" idle "$idle_seconds" "$floor" "$tutor" >"$work/idle.txt"
read_figures <"$work/idle.txt"
echo "memory" >&2
"$launch" memory "$floor" "$tutor" "$xcbfloor" >"$work/memory.txt"
read_figures <"$work/memory.txt"
echo "reading a row: $rounds rounds" >&2
"$build/bench/j3-first-sound" "$rounds" "$tutor" >"$work/speech.txt"
read_figures <"$work/speech.txt"

# ---- the rows read back by OCR at 1x to 4x ------------------------------------------
echo "the rows read back by OCR (tesseract, 1x to 4x and 1.5x)" >&2
"$src/bench/ocr_rows.sh" "$build" 1 1.5 2 3 4 >"$work/ocr.txt"
read_figures <"$work/ocr.txt"

# Where the start-up's instructions go, the tutor against the floor.
"$launch" once valgrind --tool=callgrind --callgrind-out-file="$work/start_tutor.cg" "$tutor" >/dev/null
"$launch" once valgrind --tool=callgrind --callgrind-out-file="$work/start_floor.cg" "$floor" --wait-close >/dev/null
"$launch" once valgrind --tool=callgrind --callgrind-out-file="$work/start_xcb.cg" "$xcbfloor" --wait-close >/dev/null
v[ir.start.xcb]=$(awk '/^totals:/ { print $2 }' "$work/start_xcb.cg")
v[ir.start.tutor]=$(awk '/^totals:/ { print $2 }' "$work/start_tutor.cg")
v[ir.start.floor]=$(awk '/^totals:/ { print $2 }' "$work/start_floor.cg")
# No source annotation: its lines would match the names grepped for.
callgrind_annotate --inclusive=yes --auto=no "$work/start_tutor.cg" 2>/dev/null | strip_src |
  grep -E 'LoadPictureCatalog|DecodeBmp|OpenX11Display|X11Display::createWindow|PaintAndPresent|_dl_start|_dl_relocate_object' |
  sed -E 's/ \[[^]]*\]$//; s#\./[^ ]*/##; s/\(([A-Za-z_:<>]+)\([^)]*\)[^ ]*/\1/' | awk '!seen[$0]++' | head -9 >"$work/start_profile.txt"
# The floor's, for the part that both share: SDL's start and its input method.
callgrind_annotate --inclusive=yes --auto=no "$work/start_floor.cg" 2>/dev/null | strip_src |
  grep -E 'SDL_InitSubSystem|SDL_CreateWindow|XOpenIM|_XimParseStringFile|_dl_start' |
  sed -E 's/ \[[^]]*\]$//; s#\./[^ ]*/##' | awk '!seen[$0]++' | head -6 >"$work/start_floor_profile.txt"

# ---- the report ------------------------------------------------------------------
mib() { calc "$1 / 1024" 1; }
sp_ratio=$(calc "${v[startup.tutor.painted_ms]} / ${v[startup.floor.painted_ms]}")
se_ratio=$(calc "${v[startup.tutor.exit_ms]} / ${v[startup.floor.exit_ms]}")
mem_ratio=$(calc "${v[memory.tutor.peak_kib]} / ${v[memory.floor.peak_kib]}")
mem_over=$(calc "(${v[memory.tutor.peak_kib]} - ${v[memory.floor.peak_kib]}) / 1024" 1)
[[ $mem_over == -* ]] || mem_over=+$mem_over
ir_ratio=$(calc "${v[ir.start.tutor]} / ${v[ir.start.floor]}")
xp_ratio=$(calc "${v[startup.tutor.painted_ms]} / ${v[startup.xcb.painted_ms]}")
xe_ratio=$(calc "${v[startup.tutor.exit_ms]} / ${v[startup.xcb.exit_ms]}")
xir_ratio=$(calc "${v[ir.start.tutor]} / ${v[ir.start.xcb]}")
sdl=$(pkg-config --modversion sdl2 2>/dev/null || echo unknown)
cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)

idle_row() {  # name label
  local cpu_ms=${v[idle.$1.cpu_ms]} vol=${v[idle.$1.voluntary]} inv=${v[idle.$1.involuntary]}
  echo "| $2 | $cpu_ms ms | ${vol%.*} | ${inv%.*} | 0 wake-ups, 0 CPU | $(verdict "$cpu_ms == 0 && $vol == 0 && $inv == 0") |"
}

{
  echo "# Benchmark results"
  echo
  echo "Written by \`cmake --build build --target bench\` (bench/run_bench.sh) on $(date -u '+%Y-%m-%d %H:%M UTC')."
  echo "Machine: $(nproc) CPUs, $cpu; kernel $(uname -r); SDL $sdl; build type $(awk -F= '/^CMAKE_BUILD_TYPE:/ { print $2 }' "$build/CMakeCache.txt")."
  echo
  echo "Two floors: \`j3-floor\`, a bare SDL2 program that opens one borderless 353 x 169 window"
  echo "(the main menu's size), fills it and presents one frame through the window surface with"
  echo "SDL_HINT_FRAMEBUFFER_ACCELERATION \"0\"; and \`j3-xcb-floor\`, the least an XCB program does for"
  echo "the same window: one frame from shared memory (MIT-SHM). The tutor runs on its x11 driver (XCB)"
  echo "wherever DISPLAY is set. Whole-process figures are ratios to the floors, measured in one run of"
  echo "$rounds rounds, the SDL floor, the tutor and the XCB floor interleaved (A B C A B C), medians."
  echo
  echo "## Start-up under Xvfb"
  echo
  echo "Measured by \`j3-launch\` from outside the program: the clock starts just before fork and exec;"
  echo "\"painted\" is when the top-level window of the menu's size has been mapped (MapNotify on the"
  echo "root) and three of its frame pixels, polled with XGetImage, are no longer the black of the empty"
  echo "screen; then the driver sends WM_DELETE_WINDOW, as a window manager's close does, and \"exit\" is"
  echo "when waitpid reaps the process. The floor runs with --wait-close so that both take the same close."
  echo
  echo "| figure | XCB floor | SDL floor | tutor | against XCB | against SDL | goal | |"
  echo "|---|---|---|---|---|---|---|---|"
  echo "| exec to first painted frame | ${v[startup.xcb.painted_ms]} ms | ${v[startup.floor.painted_ms]} ms | ${v[startup.tutor.painted_ms]} ms | ${xp_ratio}x | ${sp_ratio}x | at most 2x the XCB floor's | $(verdict "$xp_ratio <= 2") |"
  echo "| exec to exit after one close | ${v[startup.xcb.exit_ms]} ms | ${v[startup.floor.exit_ms]} ms | ${v[startup.tutor.exit_ms]} ms | ${xe_ratio}x | ${se_ratio}x | at most 1.15x the SDL floor's | $(verdict "$se_ratio <= 1.15") |"
  echo "| instructions to exit (callgrind, $(locale 2>/dev/null | awk -F= '/^LC_CTYPE/ { gsub(/"/, "", $2); print $2 }') locale) | ${v[ir.start.xcb]} | ${v[ir.start.floor]} | ${v[ir.start.tutor]} | ${xir_ratio}x | ${ir_ratio}x | at most 0.5x the SDL floor's | $(verdict "$ir_ratio <= 0.5") |"
  echo "| shared libraries mapped, the menu shown | ${v[libraries.xcb]%.*} | ${v[libraries.floor]%.*} | ${v[libraries.tutor]%.*} | | | at most 15 | $(verdict "${v[libraries.tutor]} <= 15") |"
  echo
  echo "The SDL floor on its own (presents, then exits without waiting): ${v[startup.floor.alone_exit_ms]} ms."
  echo "Fastest runs: XCB floor ${v[startup.xcb.painted_min_ms]} ms, SDL floor ${v[startup.floor.painted_min_ms]} ms, tutor ${v[startup.tutor.painted_min_ms]} ms to the painted frame."
  echo "The tutor on its sdl driver (J3_DISPLAY_DRIVER=sdl, the module loaded; 5 rounds of its own): ${v[startup.tutor_sdl.painted_ms]} ms to the"
  echo "painted frame, ${v[startup.tutor_sdl.exit_ms]} ms to exit."
  echo
  echo "The libraries the tutor maps (/proc/PID/maps): $(sed -n 's/^libraries\.tutor\.names //p' "$work/libraries.txt")."
  echo "SDL is not among them: the sdl driver is a module loaded only where the program takes it, and"
  echo "the speech worker loads ALSA itself. The tutor's x11 driver asks the server all it needs"
  echo "in two waits before its first window, and reads the keyboard's map with the first key."
  echo
  echo "Where the tutor's start-up instructions go (callgrind, inclusive; the dynamic loader's share is"
  echo "libstdc++'s relocations, which Debian's hardening (-z now) makes at the start):"
  echo
  echo '```'
  cat "$work/start_profile.txt"
  echo '```'
  echo
  echo "And the SDL floor's:"
  echo
  echo '```'
  cat "$work/start_floor_profile.txt"
  echo '```'
  echo
  echo "## At every scale: the first frame and a click"
  echo
  echo "The first frame: the tutor started with \`--scale N\` (x11 driver) on a private 2600 x 1900 Xvfb,"
  echo "which holds its largest window at 4x, so no scale is taken down to fit; measured as above, $rounds"
  echo "rounds with the scales interleaved (1x 1.5x 2x 3x 4x 1x ...), medians, the fastest beside them."
  echo "The click: the command click in process on the memory display at that scale (next section), the"
  echo "median of five runs of 2000 clicks and callgrind's instructions; and the device pixels its"
  echo "present shows, whose count the cost follows at the sets' own scales. At 1.5x, between sets, each"
  echo "picture is the 2x one filtered down (once, at its first drawing) and blended in pixel by pixel."
  echo
  echo "| scale | exec to first painted frame | fastest | active click | instructions | passive click | instructions | pixels presented, passive click | instructions a pixel, passive |"
  echo "|---|---|---|---|---|---|---|---|---|"
  for scale in 1 1.5 2 3 4; do
    pixels=${v[driver.passive.command.$scale.pixels]%.*}
    echo "| ${scale}x | ${v[scaled.$scale.painted_ms]} ms | ${v[scaled.$scale.painted_min_ms]} ms | ${v[driver.active.command.$scale.us]} us | ${v[ir.active.command.$scale]} | ${v[driver.passive.command.$scale.us]} us | ${v[ir.passive.command.$scale]} | $pixels | $(calc "${v[ir.passive.command.$scale]} / $pixels") |"
  done
  echo
  echo "## At every scale: the rows read back by OCR"
  echo
  echo "\`bench/ocr_rows.sh\`: \`j3-row-pictures\` draws every tense of both windows at the scale on the"
  echo "memory display (12 active and 8 passive tenses, 7 rows each: ${v[ocr.tam.1.rows]} rows) and saves"
  echo "each as presented; each row's Tamil picture and English label is cut out, given a margin of its"
  echo "own ground half its height, and read as one line (\`--psm 7\`) by $(tesseract --version 2>/dev/null | head -1)"
  echo "with Debian's tam and eng models. The character error rate is the edits (Levenshtein, over Unicode"
  echo "code points) from the program's own text for the row (the Tamil the picture is named by, the"
  echo "label's English) over that text's length, summed over the rows, after making blanks single"
  echo "and leaving out the zero-width non-joiner the Tamil model writes after a pulli. \"Letters\""
  echo "leaves out as well every stop, comma, colon and quote the reader adds (no row holds one)."
  echo "A measurement, not a test."
  echo
  echo "| scale | Tamil CER | letters | Tamil rows misread | English CER | letters | English rows misread |"
  echo "|---|---|---|---|---|---|---|"
  for scale in 1 1.5 2 3 4; do
    echo "| ${scale}x | ${v[ocr.tam.$scale.cer_percent]} % (${v[ocr.tam.$scale.errors]} of ${v[ocr.tam.$scale.chars]}) | ${v[ocr.tam.$scale.cer_letters_percent]} % | ${v[ocr.tam.$scale.rows_wrong]} | ${v[ocr.eng.$scale.cer_percent]} % (${v[ocr.eng.$scale.errors]} of ${v[ocr.eng.$scale.chars]}) | ${v[ocr.eng.$scale.cer_letters_percent]} % | ${v[ocr.eng.$scale.rows_wrong]} |"
  done
  echo
  echo "The misreadings met most often, a word for a word:"
  echo
  misreads=0
  for scale in 1 1.5 2 3 4; do
    for lang in tam eng; do
      for k in 1 2 3; do
        if [[ -n ${v[ocr.$lang.$scale.misread$k]:-} ]]; then
          echo "- ${scale}x, $lang: ${v[ocr.$lang.$scale.misread$k]}"
          misreads=$((misreads + 1))
        fi
      done
    done
  done
  if [[ $misreads -eq 0 ]]; then echo "- none: every row read back whole"; fi
  echo
  echo "## A tense click, in process (memory display)"
  echo
  echo "The benchmark loops run inside the tutor's own modal loop, on its own thread: the memory"
  echo "display's wait handler, called when the open tense window's loop is idle, runs them. One"
  echo "\"command\" click sends the WM_COMMAND a tense button's click sends (cycling through the tenses)"
  echo "and runs the paint pass that paints and presents the seven rows. A \"pointer\" click queues a"
  echo "move, press and release on the next tense button and lets the loop dispatch them, so it also"
  echo "pays for the hover and pressed faces. Instructions: callgrind total with $clicks clicks minus"
  echo "the same program with 0 clicks, divided by $clicks. Times are medians: of five Google"
  echo "Benchmark repetitions, of five runs of the click driver. The instructions are the steady measure:"
  echo "on this shared machine a time can swing by half from one run to the next."
  echo
  echo "At a scale the memory display draws at that scale, as a screen of that density: every"
  echo "picture from the art set for it (1.5x: the 2x set filtered down), the text in its font."
  echo
  echo "| figure | time | instructions | goal | |"
  echo "|---|---|---|---|---|"
  for voice in active passive; do
    name=BM_${voice^}Click
    echo "| $voice click, command (Google Benchmark) | ${v[bench.$name.us]:-n/a} us | ${v[ir.$voice.command.1]} | under 200 us | $(verdict "${v[bench.$name.us]:-1e9} < 200") |"
    for scale in 1 1.5 2 3 4; do
      at=""
      [[ $scale != 1 ]] && at=" at ${scale}x"
      [[ $scale != 1 ]] && echo "| $voice click$at, command (2000 clicks, wall clock) | ${v[driver.$voice.command.$scale.us]} us | ${v[ir.$voice.command.$scale]} | | |"
      goal="| | |"  # the goal is set at 1x
      [[ $scale == 1 ]] && goal="| under 200 us | $(verdict "${v[driver.$voice.pointer.$scale.us]} < 200") |"
      echo "| $voice click$at, pointer events (2000 clicks, wall clock) | ${v[driver.$voice.pointer.$scale.us]} us | ${v[ir.$voice.pointer.$scale]} $goal"
    done
  done
  echo "| open the active window and close it (Google Benchmark) | ${v[bench.BM_OpenCloseActive.us]:-n/a} us | | | |"
  echo "| open the passive window and close it (Google Benchmark) | ${v[bench.BM_OpenClosePassive.us]:-n/a} us | | | |"
  echo
  echo "### The paint pass, the one place that paints"
  echo
  echo "Before (the tree at tag house-1, measured with the same driver): a tense click wrote each row"
  echo "label twice, blanks and then the sentence, and each write painted the label at once (14"
  echo "immediate paints and 14 repairs of the group box above them), then the paint pass painted"
  echo "the row pictures. Now labels and focus changes only record, the pass paints each changed"
  echo "control once and repairs each control above them once, and the primitives touch only the"
  echo "pixels they draw (a fill copies its first row, text sets only its glyphs' bits, a picture"
  echo "with a mask colour is drawn by its opaque runs). Instructions per click at 1x; the goal is"
  echo "at most half of before, in the same build type. A Release build is measured when"
  echo "J3_BENCH_RELEASE_BUILD names one."
  echo
  echo "| click | build type | before | now | now / before | goal | |"
  echo "|---|---|---|---|---|---|---|"
  declare -A before=(
    [RelWithDebInfo.active.command]=988076 [RelWithDebInfo.active.pointer]=1179683
    [RelWithDebInfo.passive.command]=1315479 [RelWithDebInfo.passive.pointer]=1484407
    [Release.active.command]=716943 [Release.active.pointer]=877995
    [Release.passive.command]=945803 [Release.passive.pointer]=1088220
  )
  for type in RelWithDebInfo Release; do
    for voice in active passive; do
      for route in command pointer; do
        now=${v[ir.$type.$voice.$route]:-}
        [[ -n $now ]] || continue
        was=${before[$type.$voice.$route]}
        echo "| $voice, $route | $type | $was | $now | $(calc "$now / $was") | at most 0.5 | $(verdict "$now <= $was / 2") |"
      done
    done
  done
  echo
  echo "## A tense click and a whole repaint on the sdl driver under Xvfb"
  echo
  echo "\`j3-sdl-click\` runs the tutor on the real sdl driver on a private 2600 x 1900 Xvfb, at 1x to"
  echo "4x, and in the open tense window's loop sends 2000 command clicks (as above), then repaints the"
  echo "whole window 2000 times (as after it was uncovered). Wall clock includes what the program waits"
  echo "for: SDL hands each frame to the server (MIT-SHM) and waits for it to be taken; CPU is the"
  echo "tutor's own (CLOCK_PROCESS_CPUTIME_ID, system time included). These are what a person waits for"
  echo "here, no goal of the program's: at every scale most of the difference from the in-process click is"
  echo "the frame's trip to the server, which the memory display does not make."
  echo
  echo "| figure | 1x wall | 1x CPU | 2x wall | 2x CPU | 3x wall | 3x CPU | 4x wall | 4x CPU |"
  echo "|---|---|---|---|---|---|---|---|---|"
  for voice in active passive; do
    for what in click repaint; do
      label="$voice click, command"
      [[ $what == repaint ]] && label="$voice window, whole repaint"
      line="| $label |"
      for scale in 1 2 3 4; do
        line+=" ${v[sdl.$voice.$scale.${what}_us]} us | ${v[sdl.$voice.$scale.${what}_cpu_us]} us |"
      done
      echo "$line"
    done
  done
  echo
  echo "Where a passive command click's instructions go (callgrind, self cost, clicks only):"
  echo
  echo '```'
  cat "$work/click_profile.txt"
  echo '```'
  echo
  echo "## Twenty pointer moves over the menu's logo"
  echo
  echo "Each program's window shown, the pointer moved onto the logo (IDC_LOGO) and left 1 s; then"
  echo "twenty xdotool moves on the logo, 50 ms apart, and 0.5 s more: the context switches (voluntary"
  echo "and involuntary, every thread) and CPU time between, from /proc."
  echo
  echo "| program | wake-ups a move | CPU for the twenty | goal | |"
  echo "|---|---|---|---|---|"
  echo "| XCB floor | ${v[pointer.xcb.wakeups_per_move]} | ${v[pointer.xcb.cpu_ms]} ms | | |"
  echo "| SDL floor | ${v[pointer.floor.wakeups_per_move]} | ${v[pointer.floor.cpu_ms]} ms | | |"
  echo "| tutor (x11 driver) | ${v[pointer.tutor.wakeups_per_move]} | ${v[pointer.tutor.cpu_ms]} ms | at most 3 | $(verdict "${v[pointer.tutor.wakeups_per_move]} <= 3") |"
  echo "| tutor on its sdl driver | ${v[pointer.tutor_sdl.wakeups_per_move]} | ${v[pointer.tutor_sdl.cpu_ms]} ms | | |"
  echo
  echo "## Idle under Xvfb"
  echo
  echo "Left alone ${idle_seconds} s after a 1 s settle; utime + stime from /proc/PID/stat, context switches"
  echo "summed over /proc/PID/task/*/status, before and after. The row is read into ALSA's null device"
  echo "(a configuration of the bench's own); the measure starts once the worker that read it has ended,"
  echo "which closes the device."
  echo
  echo "| window | CPU time | voluntary switches | involuntary switches | goal | |"
  echo "|---|---|---|---|---|---|"
  idle_row floor "the floor, waiting for its close"
  idle_row menu "tutor: main menu"
  idle_row tense "tutor: active window, a tense filled"
  idle_row tense_after_row "tutor: that window after reading a row (its worker ended)"
  echo
  echo "## Memory"
  echo
  echo "Peak resident size (VmHWM) after the tour menu -> active, click a tense, read a row, close"
  echo "-> passive, click, read a row, close -> About, close, driven with xdotool clicks and"
  echo "WM_DELETE_WINDOW closes; the floor's is read after its frame is presented. A row is read by a"
  echo "worker process of its own (espeak-ng and the sound libraries load there), so reading adds"
  echo "nothing to the tutor's own peak."
  echo
  echo "| figure | XCB floor | SDL floor | tutor | ratio to SDL | goal | |"
  echo "|---|---|---|---|---|---|---|"
  echo "| peak resident, main menu only | $(mib "${v[memory.xcb.peak_kib]}") MiB | $(mib "${v[memory.floor.peak_kib]}") MiB | $(mib "${v[memory.tutor.menu_peak_kib]}") MiB | $(calc "${v[memory.tutor.menu_peak_kib]} / ${v[memory.floor.peak_kib]}")x | at most 6 MiB | $(verdict "${v[memory.tutor.menu_peak_kib]} <= 6144") |"
  echo "| peak resident, every window opened, two rows read | $(mib "${v[memory.xcb.peak_kib]}") MiB | $(mib "${v[memory.floor.peak_kib]}") MiB | $(mib "${v[memory.tutor.peak_kib]}") MiB | ${mem_ratio}x (${mem_over} MiB) | at most 6 MiB | $(verdict "${v[memory.tutor.peak_kib]} <= 6144") |"
  echo
  echo "At 1x a window's framebuffer is the image the server reads from shared memory: a tense window"
  echo "(632 x 451, 0x00RRGGBB) holds 1.1 MiB, the menu 0.2 MiB."
  echo
  echo "## Reading a row"
  echo
  echo "\`j3-first-sound\` starts the tutor as its speech worker, as the tutor does for a click on a row"
  echo "(THEY HAVE BEEN WRITING and its Tamil), with ALSA's default device the file plugin over the"
  echo "null device, writing into a FIFO the bench reads. The worker plays espeak-ng's samples as its"
  echo "child makes them; the plugin hands on a buffer (0.2 s of sound) at a time. Medians of $rounds rounds."
  echo
  echo "| figure | time |"
  echo "|---|---|"
  echo "| exec to the first sound reaching the device | ${v[speech.first_sound_ms]} ms |"
  echo "| exec to the worker's end, the row read (the null device takes sound at once) | ${v[speech.row_read_ms]} ms |"
  # The browser's figures come from bench/web/web_bench.mjs, which writes its own
  # marked block; it stays as that run left it.
  if [[ -n "$web_block" ]]; then
    echo
    echo "$web_block"
  fi
} >"$out"
# The browser's figures in the same run, where the web build and its test tools are
# here (scripts/test.sh web makes both); otherwise its block stays as its last run left it.
web_build=${J3_BENCH_WEB_BUILD:-$src/build-web}
if [[ -f $web_build/j3-tense.html && -f $web_build/site/index.html && -d $src/tests/web/node_modules/puppeteer-core ]] &&
  command -v node >/dev/null; then
  echo "the web build in chromium: $rounds rounds" >&2
  node "$src/bench/web/web_bench.mjs" "$web_build" "$out" "$rounds"
else
  echo "no web build with its test tools in $web_build (scripts/test.sh web): its block is kept" >&2
fi
echo "wrote $out" >&2
