#!/usr/bin/env bash
# Runs one test executable headless: in its own temporary folder, with HOME and the
# XDG folders inside it, optionally with a private D-Bus session and an unlocked
# throw-away keyring, or under a virtual X server.
set -u
keyring=0
xvfb=0
while [ $# -gt 0 ]; do
  case "$1" in
    --keyring) keyring=1; shift ;;
    --xvfb) xvfb=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
exe="$1"; shift

work=$(mktemp -d "${TMPDIR:-/tmp}/zt-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export ZT_TEST_WORK_DIR="$work"
# An elevated zt3 writes its updater service's units, and the service keeps its
# socket and lock in the machine's run-time folder: both inside the test's folder.
export ZT_TEST_UNIT_DIR="$work/systemd-units"
export ZT_TEST_RUNTIME_DIR="$work/run-machine"
mkdir -p "$ZT_TEST_RUNTIME_DIR"
cd "$work"

# No test writes into the staged program tree: a test that needs a data store
# or a changed program tree makes its own (programTreeWithDataRoot). Every
# entry of the stage with its kind, size and change time is listed before and
# after the run, and a difference fails the test. Tests that run side by side
# share the stage, so a writer may show in a neighbour's run too.
stage_listing() {
  [ -n "${ZT_STAGE_DIR:-}" ] && [ -d "$ZT_STAGE_DIR" ] || return 0
  find "$ZT_STAGE_DIR" -printf '%P\t%y\t%s\t%T@\n' 2>/dev/null | LC_ALL=C sort
}
stage_before=$(stage_listing)

finish() {
  local rc=$1
  local stage_after
  stage_after=$(stage_listing)
  if [ "$stage_before" != "$stage_after" ]; then
    echo "FAIL: the test changed the staged program tree $ZT_STAGE_DIR:" >&2
    diff <(printf '%s\n' "$stage_before") <(printf '%s\n' "$stage_after") | head -40 >&2
    [ "$rc" -eq 0 ] && rc=1
  fi
  exit "$rc"
}

inner=("$exe" "$@")
if [ $xvfb -eq 1 ]; then
  export QT_QPA_PLATFORM=xcb
  inner=(xvfb-run -a -s "-screen 0 1280x1024x24" "${inner[@]}")
fi

if [ $keyring -eq 1 ]; then
  dbus-run-session -- bash -c '
    eval "$(printf "zt-test" | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)" >/dev/null
    export GNOME_KEYRING_CONTROL
    "$@"' bash "${inner[@]}"
  finish $?
fi
"${inner[@]}"
finish $?
