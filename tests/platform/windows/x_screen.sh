# Sourced by the Windows checks: a scratch folder ($work) and a private X screen under
# Xvfb for the program under Wine, both gone when the check ends, with the helpers every
# check uses. `x_screen WIDTHxHEIGHT` starts the screen and sets DISPLAY; `own_prefix
# TEMPLATE` gives the check a copy of the test prefix of its own, with its own Wine
# server, so that checks run side by side; `at_exit COMMAND` adds a step to the
# clean-up; a started tutor's pid kept in $tutor is ended.

work=$(mktemp -d)
xvfb= tutor=
exit_steps=()
at_exit() { exit_steps+=("$1"); }
cleanup() {
  [[ -n "$tutor" ]] && kill "$tutor" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  local step
  for step in "${exit_steps[@]}"; do eval "$step"; done
  rm -rf "$work"
}
trap cleanup EXIT
# A check ended by a signal (ctest's timeout) cleans up too: its X server and Wine do
# not outlive it.
trap 'exit 143' TERM
trap 'exit 130' INT

x_screen() {  # WIDTHxHEIGHT
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  export DISPLAY=:$(head -1 "$work/display")
}

own_prefix() {  # TEMPLATE: a copy in $work, for wine-run (J3_WINE_PREFIX) and Wine's tools alike
  cp -a --reflink=auto "$1" "$work/prefix"
  export WINEPREFIX=$work/prefix J3_WINE_PREFIX=$work/prefix
  at_exit '{ wineserver -k && wineserver -w; } 2>/dev/null || true'
}

# On a failure the pictures the check took go to the folder J3_TEST_PNG_DIR names, if any.
fail() {
  echo "FAIL: $*"
  if [[ -n ${J3_TEST_PNG_DIR:-} ]]; then
    mkdir -p "$J3_TEST_PNG_DIR" && cp "$work"/*.png "$J3_TEST_PNG_DIR"/ 2>/dev/null || true
  fi
  exit 1
}

# What the screen shows (or the part GEOMETRY names, as import's -crop takes it), as a
# checksum of its pixels.
screen_sum() {  # [GEOMETRY]
  local crop=()
  [[ -n ${1:-} ]] && crop=(-crop "$1" +repage)
  import -silent -window root -depth 8 "${crop[@]}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# Instead of a fixed wait for a repaint: waits until the screen (or GEOMETRY of it) is
# no longer what SUM says and has held still for two looks 0.1 s apart; false after 10 s.
settled_after() {  # SUM [GEOMETRY]
  local now last=$1
  for _ in $(seq 100); do
    sleep 0.1
    now=$(screen_sum "${2:-}")
    [[ $now != "$1" && $now == "$last" ]] && return 0
    last=$now
  done
  return 1
}

window_of() {  # TITLE [BESIDE]: the visible window of that title (any case) but BESIDE, once it shows; none after 15 s
  local id=
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -1) && [[ -n "$id" ]] && break
    sleep 0.1
  done
  echo "$id"
}
