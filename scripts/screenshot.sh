#!/usr/bin/env bash
# Takes a picture of the running program under a virtual X server:
#   scripts/screenshot.sh out.png [-- zt3 arguments...]
# Builds what is missing, starts the staged program through the launcher with
# the arguments (a relative "-d" document is taken from the current folder),
# waits until its start has completed, saves the screen as PNG, then closes the
# window (answering the question to end the program that a start without a
# document asks) and waits for the program to end. The program runs with a throw-away
# home folder, so the picture does not depend on the user's own settings.
# ZT_SCREENSHOT_SIZE (default 1280x800) sets the screen, ZT_SCREENSHOT_DELAY
# (seconds, default 1) the pause before the picture. The program starts as the
# anonymous user without its account chooser; ZT_SCREENSHOT_CHOOSER=1 takes the
# picture of the chooser "Přihlášení" instead and closes it, which ends the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 1 ]; then
  echo "usage: $0 out.png [-- zt3 arguments...]" >&2
  exit 2
fi
out="$1"; shift
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
if [ "${1:-}" = "--" ]; then shift; fi

args=()
while [ $# -gt 0 ]; do
  args+=("$1")
  if [ "$1" = "-d" ] && [ $# -gt 1 ]; then
    shift
    case "$1" in /*) args+=("$1") ;; *) args+=("$PWD/$1") ;; esac
  fi
  shift
done

"$here/scripts/setup-deps.sh" >/dev/null
"$here/scripts/build.sh" >/dev/null
build="${ZT_BUILD_DIR:-$here/build}"
stage="$build/stage"
ctl="$build/tests/program/ztxctl"

work="$(mktemp -d "${TMPDIR:-/tmp}/zt-shot.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/run" "$work/home/.config/Harbek"
chmod 700 "$work/run"
# Run as root, the program warns administrators after every open; the picture is
# of the window, so that warning is switched off in the throw-away settings.
printf '[General]\nsuppressWarningWinAdmin=1\n' > "$work/home/.config/Harbek/Quorvane.conf"

size="${ZT_SCREENSHOT_SIZE:-1280x800}"
export ZT_SHOT_OUT="$out" ZT_SHOT_CTL="$ctl" ZT_SHOT_STAGE="$stage" ZT_SHOT_WORK="$work"
export ZT_SHOT_DELAY="${ZT_SCREENSHOT_DELAY:-1}"
export ZT_SHOT_CHOOSER="${ZT_SCREENSHOT_CHOOSER:-0}"
xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
  set -u
  export HOME="$ZT_SHOT_WORK/home" XDG_CONFIG_HOME="$ZT_SHOT_WORK/home/.config" XDG_RUNTIME_DIR="$ZT_SHOT_WORK/run" QT_QPA_PLATFORM=xcb
  export ZT_STATE_PROBE="$ZT_SHOT_WORK/state.txt"
  # Run as root, the program writes its updater service: into the throw-away folder.
  export ZT_TEST_UNIT_DIR="$ZT_SHOT_WORK/systemd-units" ZT_TEST_RUNTIME_DIR="$ZT_SHOT_WORK/run"
  [ "$ZT_SHOT_CHOOSER" = 1 ] || export ZT_TEST_NO_ACCOUNT_CHOOSER=1
  cd "$ZT_SHOT_STAGE"
  ./launcher "$@" &
  pid=$!
  if [ "$ZT_SHOT_CHOOSER" = 1 ]; then
    "$ZT_SHOT_CTL" wait "Přihlášení" 60000 >/dev/null 2>&1 || true
    sleep "$ZT_SHOT_DELAY"
    "$ZT_SHOT_CTL" shot "$ZT_SHOT_OUT"; shot=$?
    "$ZT_SHOT_CTL" close "Přihlášení" >/dev/null 2>&1 || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill "$pid"
    wait "$pid" 2>/dev/null
    exit $shot
  fi
  for _ in $(seq 1 300); do
    grep -q "^startDone=1" "$ZT_STATE_PROBE" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  # No window manager runs here: the window that asked to be maximised (or
  # full screen) is given the screen the way one would.
  "$ZT_SHOT_CTL" fit Quorvane >/dev/null 2>&1 || true
  sleep "$ZT_SHOT_DELAY"
  "$ZT_SHOT_CTL" shot "$ZT_SHOT_OUT"; shot=$?
  # A start without "-d" shows the title index over the window, which then takes
  # the close; with no document open the program asks whether to end, and ends.
  "$ZT_SHOT_CTL" close "Quorvane - Dokumenty" >/dev/null 2>&1 \
    || "$ZT_SHOT_CTL" close Quorvane >/dev/null 2>&1 || true
  if [ -n "$("$ZT_SHOT_CTL" wait "Ukončit?" 3000 2>/dev/null)" ]; then
    "$ZT_SHOT_CTL" answer "Ukončit?" 1000 >/dev/null 2>&1 || true
  fi
  # With a title open under the index (the guide title of a fresh home folder)
  # the window stays after the index and is closed in its turn.
  if kill -0 "$pid" 2>/dev/null; then
    "$ZT_SHOT_CTL" close Quorvane >/dev/null 2>&1 || true
  fi
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "screenshot: the program did not end after its window was closed" >&2
    kill "$pid"
  fi
  wait "$pid" 2>/dev/null
  exit $shot
' bash "${args[@]+"${args[@]}"}"
echo "$out"
