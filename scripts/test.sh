#!/usr/bin/env bash
# Builds and tests the tutor, stage by stage, each with its preset (CMakePresets.json):
#   linux     the program, the artwork generators and every test (build/)
#   asan      the suite again under AddressSanitizer, LeakSanitizer and UBSan (build-asan/)
#   fuzz      the decoders under libFuzzer for J3_FUZZ_SECONDS each (build-fuzz/)
#   valgrind  a run through every window on the memory display, under memcheck
#   windows   the Windows programs and installer, tested under Wine (build-windows/)
#   web       the browser build, its tests under Node and the page in chromium (build-web/)
# With no stage named, all of them, in this order. Each ends passed, failed or skipped
# (with the reason: its Debian packages are missing and this is not root; the linux
# stage fails then, as nothing can be checked without it); the script fails only when
# a stage failed. Arguments after -- go to the linux stage's ctest
# (scripts/test.sh linux -- -R Passive).
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
all_stages=(linux asan fuzz valgrind windows web)

stages=()
ctest_args=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --) shift; ctest_args=("$@"); break ;;
    linux | asan | fuzz | valgrind | windows | web) stages+=("$1") ;;
    -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown stage '$1': the stages are ${all_stages[*]}" >&2; exit 2 ;;
  esac
  shift
done
[[ ${#stages[@]} -gt 0 ]] || stages=("${all_stages[@]}")

# Each stage's packages: missing ones are installed as root; otherwise the stage is
# skipped with the apt-get line deps.sh prints.
skip_reason=
needs() {
  local out
  if ! out=$(scripts/deps.sh "$1" 2>&1); then
    skip_reason="the $1 packages are missing: $(echo "$out" | tail -1 | sed 's/^ *//')"
    return 1
  fi
  [[ -z "$out" ]] || echo "$out"
}

# The program a stage after linux uses (the valgrind tour, the Linux end-to-end tests
# that drive the Windows program, the web page's reference) comes from build/.
linux_built() {
  [[ -f build/CMakeCache.txt ]] && cmake --build --preset linux -j"$jobs" >/dev/null
}

stage_linux() {
  # Without its packages nothing else can be checked either: that is a failure.
  needs test || { echo "$skip_reason"; return 1; }
  cmake --preset linux >/dev/null && cmake --build --preset linux -j"$jobs" &&
    ctest --preset linux -j"$jobs" "${ctest_args[@]}"
}

stage_asan() {
  needs test || return 77
  # The end-to-end and package tests run the real program with an environment of their
  # own, so the sanitizer options would not reach it: the preset leaves them out, and
  # the generator run whole (label slow), which takes minutes unoptimised.
  cmake --preset asan >/dev/null && cmake --build --preset asan -j"$jobs" && ctest --preset asan -j"$jobs"
}

stage_fuzz() {
  needs test || return 77
  cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j"$jobs" || return 1
  local seconds=${J3_FUZZ_SECONDS:-25} work failed=0 pids=() names=() corpus f name
  work=$(mktemp -d)
  for f in build-fuzz/tests/fuzz/fuzz_*; do
    [[ -x $f && -f $f ]] || continue
    name=${f##*/fuzz_}
    # New inputs go to a scratch folder; the committed corpus is only read.
    mkdir -p "$work/$name"
    corpus=()
    [[ -d tests/fuzz/corpus/$name ]] && corpus=("tests/fuzz/corpus/$name")
    "$f" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 -artifact_prefix="$work/$name-" \
      "$work/$name" "${corpus[@]}" >"$work/$name.log" 2>&1 &
    pids+=($!) names+=("$name")
  done
  [[ ${#names[@]} -gt 0 ]] || { echo "no fuzzer was built"; rm -rf "$work"; return 1; }
  for i in "${!names[@]}"; do
    if wait "${pids[$i]}"; then
      echo "fuzz_${names[$i]}: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/${names[$i]}.log")"
    else
      echo "fuzz_${names[$i]} FAILED:"; tail -40 "$work/${names[$i]}.log"; failed=1
    fi
  done
  rm -rf "$work"
  return $failed
}

stage_valgrind() {
  needs test || return 77
  linux_built || { cmake --preset linux >/dev/null && cmake --build --preset linux -j"$jobs" --target window_tour; } || return 1
  valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
    build/tests/robustness/window_tour
}

stage_windows() {
  needs windows || return 77
  # The end-to-end tests under Wine are the Linux build's test programs.
  linux_built || { needs test && cmake --preset linux >/dev/null && cmake --build --preset linux -j"$jobs"; } || return 1
  scripts/build-windows.sh && ctest --preset windows-x86_64
}

stage_web() {
  needs web-test || return 77
  linux_built || { needs test && cmake --preset linux >/dev/null && cmake --build --preset linux -j"$jobs"; } || return 1
  scripts/build-web.sh && ctest --preset web -j"$jobs" || return 1
  # puppeteer-core drives Debian's chromium: no browser of its own is fetched.
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) || return 1
  build/tests/web/j3-web-reference >build-web/reference.json &&
    node tests/web/web_test.mjs --site build-web/site --single build-web/j3-tense.html \
      --reference build-web/reference.json
}

summary=()
failed=0
for stage in "${stages[@]}"; do
  echo "== $stage"
  start=$SECONDS
  skip_reason=
  "stage_$stage"
  status=$?
  took="$((SECONDS - start)) s"
  case $status in
    0) result="passed ($took)" ;;
    77) result="skipped: $skip_reason" ;;
    *) result="FAILED ($took)"; failed=1 ;;
  esac
  echo "== $stage: $result"
  summary+=("$(printf '%-9s %s' "$stage" "$result")")
done
echo
printf '%s\n' "${summary[@]}"
exit $failed
