#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 into build-windows/: j3-tense.exe, one
# self-contained 64-bit program, and its installer j3-tense-setup.exe. `ctest
# --test-dir build-windows` then tests both under Wine (scripts/test.sh does).
# Arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=platform/windows/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build build-windows -j"$(nproc)"
echo "Built build-windows/j3-tense.exe and build-windows/j3-tense-setup.exe"
