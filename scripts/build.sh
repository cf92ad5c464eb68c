#!/usr/bin/env bash
# Configures and builds the program, its program tree under build/stage and the tests;
# with target names, only those (program_tree: the staged tree and the demo school).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
build="${ZT_BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja
fi
jobs="${ZT_BUILD_JOBS:-$(nproc)}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" "${targets[@]+"${targets[@]}"}"
