#!/usr/bin/env bash
# Makes sure the Debian packages a step needs are installed: as root it installs
# the missing ones, otherwise it prints the one apt-get line to run and fails.
# Usage: scripts/deps.sh build|test|bench|windows|docs|web|web-test
set -euo pipefail

# libespeak-ng-dev: the header of the voices, which the program loads when it first reads aloud.
build_packages=(cmake g++ make pkg-config libsdl2-dev libespeak-ng-dev)
# libasound2-dev: the header of ALSA, through which the speech worker plays (it loads the library).
build_packages+=(libasound2-dev)
# The sdl driver's own Wayland calls (the title strip's drag there), and the wayland
# driver: libwayland's client and cursors, the protocols it generates code from, keys.
build_packages+=(libwayland-dev wayland-protocols libxkbcommon-dev)
# The x11 driver: XCB with shared memory, XKB and RENDER, and xkbcommon for the keys.
build_packages+=(libxcb1-dev libxcb-shm0-dev libxcb-xkb-dev libxcb-render0-dev libxkbcommon-x11-dev)
# Screen readers: ATK's and its AT-SPI bridge's headers (the libraries are loaded at run
# time, where a session bus runs).
build_packages+=(libatk-bridge2.0-dev)
test_packages=(libgtest-dev libbenchmark-dev libfreetype-dev libharfbuzz-dev fonts-noto-core
               fonts-liberation xvfb xauth xdotool imagemagick x11-utils openbox
               desktop-file-utils appstream dpkg-dev lintian xclip espeak-ng espeak-ng-data
               clang libclang-rt-14-dev valgrind)
# The listening tests: setpriv to read rows as another user, and dbus-launch, which would launch a session bus for any program that
# asks for one where none runs: the test that nothing outlives the tutor needs it there.
test_packages+=(util-linux dbus-x11)
# tests/e2e/desktop_session_test: a Wayland session, the screen saver's timeout, the X
# resources a client holds, and the window managers of the workspace round trip (marco
# needs its settings schemas).
# tests/e2e/wayland_test: sway, a tiling compositor (started as nobody by a root test).
test_packages+=(weston xwayland sway x11-xserver-utils libxss-dev libxres-dev wmctrl
                marco mate-settings-daemon-common metacity fluxbox icewm)
# tests/e2e/screen_reader_test.py: a private session bus, at-spi2-core's bus launcher and
# registry, and pyatspi to read what a screen reader reads.
test_packages+=(dbus-daemon at-spi2-core python3-pyatspi)
# bench/run_bench.sh: the click benchmark, a private X server, clicks, callgrind.
bench_packages=(libbenchmark-dev xvfb xdotool valgrind)
# bench/ocr_rows.sh: the rows cut out of the saved windows and read back by OCR in
# Tamil and English, and the error rate counted.
bench_packages+=(imagemagick tesseract-ocr tesseract-ocr-tam tesseract-ocr-eng python3)
# scripts/build-windows.sh: the cross compiler, windres, NSIS, Wine and its fonts for the
# tests, and GoogleTest's sources to build for Windows.
# scripts/screenshots.sh: a private X server, clicks, screenshots, and a text box to paste into.
docs_packages=(xvfb xauth xdotool imagemagick xclip zenity)
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis wine wine64 fonts-wine libgtest-dev python3-xlib)
# scripts/build-web.sh: emscripten (its clang, binaryen and Node), the host compiler for
# the embedder, npm for espeak-ng in wasm. The web tests add chromium, driven by npm's
# puppeteer-core, and
# GoogleTest's sources to build the content and layer tests for Node.
web_packages=(cmake g++ make emscripten nodejs)
web_test_packages=(chromium libgtest-dev)
# The 32-bit program: its compiler, and Wine's 32-bit side (Debian's i386 packages) to test it.
windows_packages+=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine32:i386)
# Its sound under Wine in the tests: ALSA's configuration loads these plugins on i386 too.
windows_packages+=(libasound2-plugins:i386)
# espeak-ng for Windows, built from Debian's source package: apt's keys, dpkg-source.
windows_packages+=(debian-archive-keyring dpkg-dev)
# Signing, tested with a throw-away certificate.
windows_packages+=(osslsigncode openssl)

case "${1:-build}" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  bench) wanted=("${build_packages[@]}" "${bench_packages[@]}") ;;
  windows) wanted=(cmake g++ make "${windows_packages[@]}") ;;
  docs) wanted=("${build_packages[@]}" "${docs_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  web-test) wanted=("${web_packages[@]}" "${web_test_packages[@]}") ;;
  *) echo "usage: $0 build|test|bench|windows|docs|web|web-test" >&2; exit 2 ;;
esac
# Some builds of nodejs bring npm with them and conflict with Debian's npm package: that
# is wanted only where the command is missing.
if [[ ${1:-build} == web* ]] && ! command -v npm >/dev/null; then wanted+=(npm); fi

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing ${missing[*]}"
  # Packages of another architecture (wine32:i386) need it added to dpkg first.
  for p in "${missing[@]}"; do
    [[ "$p" == *:i386 ]] && ! dpkg --print-foreign-architectures | grep -qx i386 && dpkg --add-architecture i386
  done
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing Debian packages. Run:"
  [[ "${missing[*]}" == *:i386* ]] && echo "  sudo dpkg --add-architecture i386 && sudo apt-get update"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
