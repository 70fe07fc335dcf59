#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 into build-windows/: j3-tense.exe, one
# self-contained 64-bit program, i686/j3-tense.exe, the same for 32-bit Windows, and
# the installer of both, j3-tense-setup.exe. `ctest --test-dir build-windows` then
# tests them under Wine (scripts/test.sh does).
# Arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=platform/windows/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build build-windows -j"${J3_JOBS:-$(nproc)}"
echo "Built build-windows/j3-tense.exe, build-windows/i686/j3-tense.exe and build-windows/j3-tense-setup.exe"
