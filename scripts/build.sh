#!/usr/bin/env bash
# Configures and builds the program, its program tree under build/stage and the tests.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
build="${ZT_BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja
fi
jobs="${ZT_BUILD_JOBS:-$(nproc)}"
cmake --build "$build" -j "$jobs"
