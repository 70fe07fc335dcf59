#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, starts the installed tutor
# under a private X server and checks its main menu, then removes the package and
# checks that nothing of it is left. Needs root (apt-get); skipped otherwise.
# Usage: check_package.sh BUILD_DIR E2E_TEST_BINARY
set -euo pipefail
build=$1
e2e=$2
skip=77

if [[ $(id -u) -ne 0 ]]; then echo "not root: the package cannot be installed here"; exit $skip; fi
for tool in cpack dpkg-deb dpkg-shlibdeps apt-get desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit $skip; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cpack --config "$build/CPackConfig.cmake" -B "$work" >cpack.log || { cat cpack.log; exit 1; }
deb=$(ls "$work"/j3-tense_*.deb)
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ "$depends" == *libsdl2* ]] || { echo "the package does not depend on SDL2"; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for f in /usr/bin/j3-tense /usr/share/applications/j3-tense.desktop \
         /usr/share/metainfo/io.github.j3tense.tutor.metainfo.xml \
         /usr/share/icons/hicolor/16x16/apps/j3-tense.png /usr/share/icons/hicolor/32x32/apps/j3-tense.png \
         /usr/share/man/man1/j3-tense.1.gz; do
  grep -qx "$f" <<<"$contents" || { echo "the package lacks $f"; exit 1; }
done

export DEBIAN_FRONTEND=noninteractive
# Another apt-get on this machine may hold the package lock for a while: wait for it.
apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >install.log 2>&1 || { cat install.log; exit 1; }
installed=$(dpkg -L j3-tense)

desktop-file-validate /usr/share/applications/j3-tense.desktop
appstreamcli validate --no-net /usr/share/metainfo/io.github.j3tense.tutor.metainfo.xml >validate.log ||
  { cat validate.log; exit 1; }

# The installed program shows its main menu, checked as the end-to-end tests check it.
J3_TENSE_PROGRAM=/usr/bin/j3-tense "$e2e" --gtest_filter='ProgramOnX.MainMenu*'

apt-get purge -y -qq -o DPkg::Lock::Timeout=300 j3-tense >remove.log 2>&1 || { cat remove.log; exit 1; }
left=0
while read -r path; do
  [[ -f "$path" || -L "$path" ]] && { echo "left behind: $path"; left=1; }
done <<<"$installed"
[[ $left -eq 0 ]] || exit 1
echo "installed, started, validated and removed cleanly"
