#!/usr/bin/env bash
# Builds the Debian package and checks it as a distribution would: lintian finds no
# error or warning but the ones overridden for the missing maintainer address, the
# copyright file and changelog are there, every hicolor icon is a PNG of its size, and
# the metainfo lists the changelog's releases. Then it installs the package on this
# machine, starts the installed tutor under a private X server and checks its main
# menu, removes the package and checks that nothing of it is left.
# Needs root (apt-get); skipped otherwise.
# Usage: check_package.sh BUILD_DIR E2E_TEST_BINARY
set -euo pipefail
build=$1
e2e=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
skip=77

if [[ $(id -u) -ne 0 ]]; then echo "not root: the package cannot be installed here"; exit $skip; fi
for tool in cpack dpkg-deb dpkg-shlibdeps apt-get desktop-file-validate appstreamcli lintian; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit $skip; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "$*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >cpack.log || { cat cpack.log; exit 1; }
deb=$(ls "$work"/j3-tense_*.deb)
version=$(dpkg-deb -f "$deb" Version)
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ "$depends" == *libsdl2* ]] || fail "the package does not depend on SDL2"
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ "$recommends" == *libespeak-ng1* ]] || fail "the package does not recommend libespeak-ng1, which reads aloud"
[[ "$recommends" == *libatk-bridge2.0-0* ]] || fail "the package does not recommend libatk-bridge2.0-0, which screen readers see the windows through"

# ---- lintian ---------------------------------------------------------------------------
# The tags overridden in the package itself: both wait for the project's own address.
expected_overrides="bogus-mail-host-in-debian-changelog
malformed-contact"
lintian --fail-on none --display-info --pedantic --show-overrides "$deb" >lintian.log 2>lintian.err ||
  { cat lintian.log lintian.err; fail "lintian failed"; }
if grep -E '^[EW]: ' lintian.log; then fail "lintian reports the errors or warnings above"; fi
overridden=$(sed -n 's/^O: j3-tense: \([^ ]*\).*/\1/p' lintian.log | sort -u)
[[ "$overridden" == "$expected_overrides" ]] ||
  fail "lintian overrides: expected [$expected_overrides], used [$overridden]"
grep -q unused-override lintian.log && fail "an override no longer matches: $(grep unused-override lintian.log)"
echo "lintian: no error or warning; overridden: $(tr '\n' ' ' <<<"$overridden")"
grep -E '^[IP]: ' lintian.log || true

# ---- what the package holds ------------------------------------------------------------
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
icon_sizes=(16 32 48 64 128 256)
expected_files=(/usr/bin/j3-tense /usr/share/applications/j3-tense.desktop
                /usr/share/metainfo/io.github.j3tense.tutor.metainfo.xml
                /usr/share/man/man1/j3-tense.1.gz
                /usr/share/doc/j3-tense/copyright /usr/share/doc/j3-tense/changelog.gz
                /usr/share/lintian/overrides/j3-tense)
for size in "${icon_sizes[@]}"; do expected_files+=("/usr/share/icons/hicolor/${size}x${size}/apps/j3-tense.png"); done
for f in "${expected_files[@]}"; do
  grep -qx "$f" <<<"$contents" || fail "the package lacks $f"
done
shipped_sizes=$(grep -oE '^/usr/share/icons/hicolor/[^/]+/' <<<"$contents" | cut -d/ -f6 | sort -u | tr '\n' ' ')
wanted_sizes=$(for s in "${icon_sizes[@]}"; do echo "${s}x${s}"; done | sort -u | tr '\n' ' ')
[[ "$shipped_sizes" == "$wanted_sizes" ]] || fail "hicolor sizes: shipped [$shipped_sizes], wanted [$wanted_sizes]"

export DEBIAN_FRONTEND=noninteractive
# Another apt-get on this machine may hold the package lock for a while: wait for it.
apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >install.log 2>&1 || { cat install.log; exit 1; }
# A failed check below still takes the package off the machine.
trap 'apt-get purge -y -qq j3-tense >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
installed=$(dpkg -L j3-tense)

# Each icon is a PNG whose header (IHDR) gives the size of the folder it lies in.
for size in "${icon_sizes[@]}"; do
  png=/usr/share/icons/hicolor/${size}x${size}/apps/j3-tense.png
  b=($(od -An -tu1 -N24 -v "$png"))
  [[ ${#b[@]} -eq 24 ]] || fail "$png: shorter than a PNG header"
  [[ "${b[*]:0:8}" == "137 80 78 71 13 10 26 10" ]] || fail "$png: not a PNG"
  [[ "${b[*]:12:4}" == "73 72 68 82" ]] || fail "$png: the first chunk is not IHDR"
  width=$(( b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19] ))
  height=$(( b[20] << 24 | b[21] << 16 | b[22] << 8 | b[23] ))
  [[ $width -eq $size && $height -eq $size ]] || fail "$png: ${width}x${height}, not ${size}x${size}"
done
echo "icons: ${icon_sizes[*]}, each a PNG of its size"

# The copyright file in Debian's machine-readable form; the changelog gzipped without a
# name or time stamp, its newest entry the package's version.
head -1 /usr/share/doc/j3-tense/copyright | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
for license in Expat OFL-1.1; do
  grep -qx "License: $license" /usr/share/doc/j3-tense/copyright || fail "the copyright file lacks the $license text"
done
changelog=/usr/share/doc/j3-tense/changelog.gz
gzip -t "$changelog" || fail "$changelog is not a whole gzip file"
g=($(od -An -tu1 -N8 -v "$changelog"))
[[ $(( g[3] & 8 )) -eq 0 && "${g[*]:4:4}" == "0 0 0 0" ]] || fail "$changelog keeps a file name or time stamp"
zcat "$changelog" | head -1 | grep -q "^j3-tense ($version) " || fail "the changelog's newest entry is not $version"

# The metainfo lists the released versions of CHANGELOG.md with their dates, in order.
released=$(sed -n 's/^## \[\([0-9][^]]*\)\] - \([0-9-]*\)$/\1 \2/p' "$source_dir/CHANGELOG.md")
listed=$(grep -o '<release version="[^"]*" date="[^"]*"' /usr/share/metainfo/io.github.j3tense.tutor.metainfo.xml |
         sed 's/<release version="\([^"]*\)" date="\([^"]*\)"/\1 \2/')
[[ -n "$released" && "$released" == "$listed" ]] ||
  fail "metainfo releases [$listed] unlike CHANGELOG.md [$released]"

desktop-file-validate /usr/share/applications/j3-tense.desktop
appstreamcli validate --pedantic --no-net /usr/share/metainfo/io.github.j3tense.tutor.metainfo.xml >validate.log 2>&1 ||
  { cat validate.log; exit 1; }
grep -qx '✔ Validation was successful.' validate.log || { cat validate.log; fail "appstreamcli has remarks"; }

# The installed program answers --version without a display, and shows its main menu,
# checked as the end-to-end tests check it.
[[ "$(env -u DISPLAY /usr/bin/j3-tense --version)" == "j3-tense $version" ]] || fail "j3-tense --version is not $version"
J3_TENSE_PROGRAM=/usr/bin/j3-tense "$e2e" --gtest_filter='ProgramOnX.MainMenu*'

apt-get purge -y -qq -o DPkg::Lock::Timeout=300 j3-tense >remove.log 2>&1 || { cat remove.log; exit 1; }
left=0
while read -r path; do
  [[ -f "$path" || -L "$path" ]] && { echo "left behind: $path"; left=1; }
done <<<"$installed"
[[ $left -eq 0 ]] || exit 1
echo "built, checked, installed, started, validated and removed cleanly"
