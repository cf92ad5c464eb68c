#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
# Exits non-zero when any test fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup-deps.sh"
"$here/scripts/build.sh"
build="${ZT_BUILD_DIR:-$here/build}"
cd "$build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --no-tests=error -j "${ZT_TEST_JOBS:-$(nproc)}" "$@"
