#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 into build-windows/: j3-tense.exe, one
# self-contained 64-bit program, i686/j3-tense.exe, the same for 32-bit Windows, and
# the installer of both, j3-tense-setup.exe. `ctest --test-dir build-windows` then
# tests them under Wine (scripts/test.sh does).
# With J3_SIGN_CERT and J3_SIGN_KEY naming a code-signing certificate and its key (and
# J3_SIGN_TIMESTAMP a time-stamp server, if wanted), the programs, the installer and the
# uninstaller it writes are signed (packaging/windows/sign.sh).
# espeak-ng, the voice of the Windows program, is built here from Debian's source package
# (pinned below, its checksums checked) with mingw-w64 for both programs, once: the
# result is kept in build-windows/espeak-ng/.
# Arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
# ---- espeak-ng for Windows ----------------------------------------------------------
espeak_version=1.52.0+dfsg-5
espeak_suite=trixie
espeak_orig_sha256=d2a886bae3547a15c52801cb37e415230834a7ee7f9a57352b98d60454d97cea
espeak_debian_sha256=d253d81d2815194e2c13c1af77b6761c43db48848ca423430b4a8c416359b813
espeak_dsc_sha256=8d79bd4d12db56461ff02f7e7a4ba78b6c37b3c4cdbceefcf75cd76029883680
espeak=$PWD/build-windows/espeak-ng
# The build's own revision after the package's: a change to how it is built here (the
# DLL's version information, say) builds it again.
espeak_stage=$espeak/$espeak_version.j3-2
# What the program reads aloud with: English (en-gb) and Tamil (ta), nothing else.
espeak_data_files=(phontab phonindex phondata intonations en_dict ta_dict lang/gmw/en lang/dra/ta)

build_espeak() {
  local work=$espeak/work
  rm -rf "$work" && mkdir -p "$work/apt/lists/partial" "$work/apt/cache"
  # A private apt configuration: the machine's own sources stay as they are.
  # From the Debian mirror this machine's apt uses.
  local mirror
  # Either file may be missing (Debian 12 keeps only the deb822 one), which is no error.
  mirror=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
           awk '($1 == "URIs:" || $1 == "deb") && $2 !~ /security/ { print $2; exit }' || true)
  [[ -n "$mirror" ]] || { echo "no Debian mirror in the apt sources" >&2; exit 1; }
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $espeak_suite main" \
    >"$work/apt/sources.list"
  local apt=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o APT::Sandbox::User=root)
  apt-get "${apt[@]}" -qq update
  (cd "$work" && apt-get "${apt[@]}" -qq source --download-only "espeak-ng=$espeak_version")
  local upstream=${espeak_version%-*}
  sha256sum -c - <<<"$espeak_orig_sha256  $work/espeak-ng_$upstream.orig.tar.gz
$espeak_debian_sha256  $work/espeak-ng_$espeak_version.debian.tar.xz
$espeak_dsc_sha256  $work/espeak-ng_$espeak_version.dsc" >/dev/null
  # dpkg-source checks them against the .dsc too and applies Debian's patches.
  (cd "$work" && dpkg-source -q -x "espeak-ng_$espeak_version.dsc" source >/dev/null 2>&1)
  # Without sonic, async, MBROLA and pcaudio: the program plays the samples itself, and
  # sonic would be downloaded.
  local options=(-DCMAKE_BUILD_TYPE=Release -DUSE_LIBSONIC=OFF -DSONIC_LIB=none -DSONIC_INC=/nonexistent
                 -DUSE_ASYNC=OFF -DUSE_MBROLA=OFF -DUSE_LIBPCAUDIO=OFF)
  # The voice data, compiled by espeak-ng itself on this machine.
  cmake -S "$work/source" -B "$work/host" "${options[@]}" >/dev/null
  cmake --build "$work/host" -j"${J3_JOBS:-$(nproc)}" --target data >"$espeak/data.log" 2>&1 || { tail -20 "$espeak/data.log"; exit 1; }
  local stage=$espeak/stage
  rm -rf "$stage" && mkdir -p "$stage/espeak-ng-data"
  for file in "${espeak_data_files[@]}"; do
    mkdir -p "$stage/espeak-ng-data/$(dirname "$file")"
    cp "$work/host/espeak-ng-data/$file" "$stage/espeak-ng-data/$file"
  done
  # The DLL's version information, as Windows shows it in the file's properties.
  local upstream_version=${upstream%%+*}
  IFS=. read -r major minor patch <<<"$upstream_version"
  cat >"$work/version.rc" <<EOF
1 VERSIONINFO
FILEVERSION $major, $minor, $patch, 0
PRODUCTVERSION $major, $minor, $patch, 0
FILEOS 0x40004
FILETYPE 2
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904B0"
    BEGIN
      VALUE "CompanyName", "The espeak-ng contributors"
      VALUE "FileDescription", "espeak-ng speech synthesizer"
      VALUE "FileVersion", "$upstream_version"
      VALUE "InternalName", "libespeak-ng"
      VALUE "LegalCopyright", "Copyright (C) 2005-2024 Jonathan Duddington, Reece H. Dunn and the espeak-ng contributors. GNU GPL version 3 or later"
      VALUE "OriginalFilename", "libespeak-ng.dll"
      VALUE "ProductName", "eSpeak NG"
      VALUE "ProductVersion", "$upstream_version"
      VALUE "Comments", "Built for J3-Tense from Debian's source package espeak-ng $espeak_version"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
EOF
  # The DLL for each program, needing nothing but system DLLs.
  for arch in x86_64 i686; do
    "$arch-w64-mingw32-windres" -O coff -i "$work/version.rc" -o "$work/version-$arch.o"
    cmake -S "$work/source" -B "$work/$arch" "${options[@]}" -DBUILD_SHARED_LIBS=ON \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/platform/windows/mingw-w64-$arch.cmake" \
      -DCMAKE_SHARED_LINKER_FLAGS="-static -static-libgcc -s $work/version-$arch.o" -DCMAKE_C_FLAGS="-w" >/dev/null
    cmake --build "$work/$arch" -j"${J3_JOBS:-$(nproc)}" --target espeak-ng >/dev/null
    mkdir -p "$stage/$arch"
    cp "$work/$arch/src/libespeak-ng.dll" "$stage/$arch/"
  done
  cp "$work/source/COPYING" "$stage/COPYING"
  cp -r "$work/source/src/include" "$stage/include"
  rm -rf "$espeak_stage" && mv "$stage" "$espeak_stage"
  rm -rf "$work"
}
if [[ ! -f "$espeak_stage/COPYING" ]]; then
  echo "Building espeak-ng $espeak_version for Windows (once; kept in $espeak_stage)"
  build_espeak
fi

sign=OFF
if [[ -n "${J3_SIGN_CERT:-}" && -n "${J3_SIGN_KEY:-}" ]]; then
  # The signing runs in other folders: the files by their full paths.
  J3_SIGN_CERT=$(realpath -- "$J3_SIGN_CERT") J3_SIGN_KEY=$(realpath -- "$J3_SIGN_KEY")
  export J3_SIGN_CERT J3_SIGN_KEY
  sign=ON
fi
# The preset finds espeak-ng under a name without its version.
ln -sfn "$(basename "$espeak_stage")" "$espeak/built"
cmake --preset windows-x86_64 -DJ3_SIGN="$sign" "$@" >/dev/null
cmake --build --preset windows-x86_64 -j"${J3_JOBS:-$(nproc)}"
echo "Built build-windows/j3-tense.exe, build-windows/i686/j3-tense.exe and build-windows/j3-tense-setup.exe"
