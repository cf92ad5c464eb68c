#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from its program tree
# (under a virtual X server when there is no display). Arguments go to zt3; a
# relative "-d" document is taken from the current folder. The tree is
# build/stage (ZT_BUILD_DIR/stage), or ZT_STAGE_DIR as for the install script.
#
# When the staged zt.ini names no web service (no "serviceHost"), the program
# runs in a demo school of its own on this machine (demo/, build/demo/ztdemo):
# nginx with the titles and the web site, the web-service stand-in with one
# teacher's account, printed before the start, all stopped when the program
# ends. --no-demo starts no school: the program talks to the configured (or
# built-in) service.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
args=()
demo=1
while [ $# -gt 0 ]; do
  if [ "$1" = "--no-demo" ]; then
    demo=0
    shift
    continue
  fi
  args+=("$1")
  if [ "$1" = "-d" ] && [ $# -gt 1 ]; then
    shift
    case "$1" in /*) args+=("$1") ;; *) args+=("$PWD/$1") ;; esac
  fi
  shift
done
"$here/scripts/setup-deps.sh"
"$here/scripts/build.sh" program_tree
build="${ZT_BUILD_DIR:-$here/build}"
stage="${ZT_STAGE_DIR:-$build/stage}"
if [ "$demo" = 1 ] && grep -Eq '^[[:space:]]*serviceHost[[:space:]]*=[[:space:]]*[^[:space:]]' "$stage/zt.ini"; then
  demo=0
fi
cd "$stage"
run=(./launcher)
if [ "$demo" = 1 ]; then
  run=("$build/demo/ztdemo" "$stage" "$build/demo/school")
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}" "${args[@]+"${args[@]}"}"
fi
exec "${run[@]}" "${args[@]+"${args[@]}"}"
