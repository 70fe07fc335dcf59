#!/usr/bin/env bash
# Builds the tutor for the browser into build-web/: j3-tense.html, one file that runs
# from disk (a USB stick, a download), and site/, the folder to put on any static web
# server (index.html, j3-tense.js, j3-tense.wasm, the web manifest with its icons, and
# the service worker that keeps it for offline use). Installs what it needs as root.
# Arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
# Debian's emscripten runs its tools with the machine's Node, which finds their
# modules (acorn) only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# espeak-ng in wasm, for the rows of a browser without a Tamil voice: from npm, at the
# version packaging/web/espeak/package-lock.json pins; it goes beside the page, not into it.
mkdir -p build-web/npm
cp packaging/web/espeak/package.json packaging/web/espeak/package-lock.json build-web/npm/
npm ci --prefix build-web/npm --no-audit --no-fund --loglevel=error
cmake --preset web "$@" >/dev/null
cmake --build --preset web -j"${J3_JOBS:-4}"
for f in build-web/j3-tense.html build-web/site/j3-tense.wasm build-web/site/j3-tense.js; do
  printf '%-32s %7d bytes, %6d gzipped\n' "$f" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
done
