#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from its program tree
# (under a virtual X server when there is no display). Arguments go to zt3; a
# relative "-d" document is taken from the current folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
args=()
while [ $# -gt 0 ]; do
  args+=("$1")
  if [ "$1" = "-d" ] && [ $# -gt 1 ]; then
    shift
    case "$1" in /*) args+=("$1") ;; *) args+=("$PWD/$1") ;; esac
  fi
  shift
done
"$here/scripts/setup-deps.sh"
"$here/scripts/build.sh"
stage="${ZT_BUILD_DIR:-$here/build}/stage"
cd "$stage"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ./launcher "${args[@]+"${args[@]}"}"
fi
exec ./launcher "${args[@]+"${args[@]}"}"
