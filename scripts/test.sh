#!/usr/bin/env bash
# Builds everything, the artwork generators included, and runs every test; then the
# robustness stages: the suite again under AddressSanitizer and UBSan, the decoders
# under libFuzzer, and a run through every window under valgrind; then the Windows
# build and its tests under Wine, where mingw-w64 is installed or can be; then the web
# build and its tests in headless chromium, where emscripten and chromium are or can be.
# Arguments go to the first ctest run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/deps.sh test
# Warnings fail the build here, so none lands.
werror=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJ3_BUILD_ARTWORK=ON "$werror" >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" "$@"

echo "== sanitizers: the suite with AddressSanitizer, LeakSanitizer and UBSan (build-asan)"
# The end-to-end and package tests run the real program with an environment of their
# own, so the sanitizer options would not reach it: they run in the normal build only.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DJ3_BUILD_ARTWORK=ON "$werror" \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/robustness/lsan.supp" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE 'e2e|package'

echo "== fuzzing the decoders with libFuzzer (build-fuzz, clang)"
fuzz_seconds=${J3_FUZZ_SECONDS:-25}
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ "$werror" >/dev/null
fuzzers=(bmp cursor icon dialog_font)
cmake --build build-fuzz -j"$jobs" --target "${fuzzers[@]/#/fuzz_}"
fuzz_work=$(mktemp -d)
trap 'rm -rf "$fuzz_work"' EXIT
pids=()
for f in "${fuzzers[@]}"; do
  # New inputs go to a scratch folder; the committed corpus is only read.
  mkdir -p "$fuzz_work/$f"
  build-fuzz/fuzz_"$f" -max_total_time="$fuzz_seconds" -timeout=5 -print_final_stats=1 \
    -artifact_prefix="$fuzz_work/$f-" "$fuzz_work/$f" "tests/fuzz/corpus/$f" >"$fuzz_work/$f.log" 2>&1 &
  pids+=($!)
done
fuzz_failed=0
for i in "${!fuzzers[@]}"; do
  f=${fuzzers[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$f: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$fuzz_work/$f.log")"
  else
    echo "fuzz_$f FAILED:"; tail -40 "$fuzz_work/$f.log"; fuzz_failed=1
  fi
done
[[ $fuzz_failed -eq 0 ]]

echo "== valgrind memcheck: a run through every window on the memory display"
valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
  build/tests/robustness/window_tour

echo "== Windows: the cross build (build-windows) and its tests under Wine"
if scripts/deps.sh windows; then
  scripts/build-windows.sh "$werror"
  # One at a time: the Wine tests share one prefix and its server.
  ctest --test-dir build-windows --output-on-failure
else
  echo "skipped: the Windows build's packages are not installed"
fi
echo "== web: the browser build (build-web), its content tests under Node, the page in chromium"
if scripts/deps.sh web-test; then
  scripts/build-web.sh "$werror"
  ctest --test-dir build-web --output-on-failure -j"$jobs"
  # puppeteer-core drives Debian's chromium: no browser of its own is fetched.
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  build/tests/web/j3-web-reference >build-web/reference.json
  node tests/web/web_test.mjs --site build-web/site --single build-web/j3-tense.html \
    --reference build-web/reference.json
else
  echo "skipped: the web build's packages are not installed"
fi
echo "All stages passed."
