#!/usr/bin/env bash
# Builds the tutor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
# The linux preset, without the artwork generators (scripts/test.sh builds those).
cmake --preset linux -DJ3_BUILD_ARTWORK=OFF >/dev/null
cmake --build --preset linux --target j3-tense -j"$(nproc)"
exec build/j3-tense "$@"
