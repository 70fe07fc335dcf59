#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 into build-windows/: j3-tense.exe, one
# self-contained 64-bit program, i686/j3-tense.exe, the same for 32-bit Windows, and
# the installer of both, j3-tense-setup.exe. `ctest --test-dir build-windows` then
# tests them under Wine (scripts/test.sh does).
# With J3_SIGN_CERT and J3_SIGN_KEY naming a code-signing certificate and its key (and
# J3_SIGN_TIMESTAMP a time-stamp server, if wanted), the programs, the installer and the
# uninstaller it writes are signed (packaging/windows/sign.sh).
# Arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
sign=OFF
if [[ -n "${J3_SIGN_CERT:-}" && -n "${J3_SIGN_KEY:-}" ]]; then
  # The signing runs in other folders: the files by their full paths.
  J3_SIGN_CERT=$(realpath -- "$J3_SIGN_CERT") J3_SIGN_KEY=$(realpath -- "$J3_SIGN_KEY")
  export J3_SIGN_CERT J3_SIGN_KEY
  sign=ON
fi
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=platform/windows/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release -DJ3_SIGN="$sign" "$@" >/dev/null
cmake --build build-windows -j"${J3_JOBS:-$(nproc)}"
echo "Built build-windows/j3-tense.exe, build-windows/i686/j3-tense.exe and build-windows/j3-tense-setup.exe"
