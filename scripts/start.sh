#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from its program tree
# (under a virtual X server when there is no display).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup-deps.sh"
"$here/scripts/build.sh"
stage="${ZT_BUILD_DIR:-$here/build}/stage"
cd "$stage"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ./launcher "$@"
fi
exec ./launcher "$@"
