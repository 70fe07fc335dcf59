#!/usr/bin/env bash
# Builds the tutor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target j3-tense -j"$(nproc)"
exec build/j3-tense "$@"
