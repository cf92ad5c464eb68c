#!/usr/bin/env bash
# Installs the staged program tree for the whole machine, as a school does:
#   sudo scripts/install.sh [--group GROUP] TARGET
# run as root. Every file and folder of TARGET is root-owned and writable by no
# one else; the programs (launcher, zt, zt3/zt3, zt3/zt3_updater, run_update) get
# mode 0755, everything else 0644. An existing zt.ini, zt3/zt_data.txt and
# documents/ are kept as they are. The job key of the update reports goes into
# TARGET/dbjob.key (root only, 0600): the key in the variable ZT_JOB_KEY (32
# upper-case hexadecimal digits; not an argument, which every user could read
# in the process list), else the key the file holds already, else a new random
# one. A zt.ini that holds the administrator's record (a line "admin=") is
# owned by root and the group of the program's users (--group, "users" by
# default) with mode 0640: whoever reads that record can act as the
# administrator towards the web service. Last, the installed zt3 writes its
# updater service's systemd units.
# The stage comes from ZT_STAGE_DIR, else build/stage of this checkout.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "install.sh: $*" >&2; exit 1; }

group=users
while [ $# -gt 1 ]; do
  case "$1" in
    --group) group=$2; shift 2 ;;
    --group=*) group=${1#--group=}; shift ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || fail "usage: install.sh [--group GROUP] TARGET"
[ "$(id -u)" -eq 0 ] || fail "run as root"
getent group -- "$group" >/dev/null || fail "no group $group (--group names the program's users)"
stage=${ZT_STAGE_DIR:-$here/../build/stage}
[ -x "$stage/zt3/zt3" ] || fail "no staged program in $stage (build first)"
stage=$(cd "$stage" && pwd)
mkdir -p -- "$1"
target=$(cd -- "$1" && pwd)
[ "$target" != "/" ] || fail "refusing to install into /"
case "$target/" in
  "$stage"/*) fail "the target lies inside the stage" ;;
esac

token=$(sed -n 's/^set(ZT_UPDATER_MODE_TOKEN "\([A-Za-z0-9]*\)")$/\1/p' "$here/../CMakeLists.txt")
[ ${#token} -eq 32 ] || fail "cannot read the updater token from CMakeLists.txt"

key=${ZT_JOB_KEY:-}
if [ -n "$key" ] && ! [[ "$key" =~ ^[0-9A-F]{32}$ ]]; then
  fail "ZT_JOB_KEY must be 32 upper-case hexadecimal digits"
fi

umask 022
chown root:root "$target"
chmod 0755 "$target"

# Programs are 0755, every other file 0644.
file_mode() {
  case "$1" in
    launcher|zt|run_update|zt3/zt3|zt3/zt3_updater) echo 0755 ;;
    *) echo 0644 ;;
  esac
}

# An installation keeps its configuration, its data-store file and its titles.
had_documents=0
[ -e "$target/documents" ] && had_documents=1
while IFS= read -r -d '' entry; do
  rel=${entry#./}
  if [ "$had_documents" -eq 1 ]; then
    case "$rel" in documents|documents/*) continue ;; esac
  fi
  case "$rel" in
    zt.ini|zt3/zt_data.txt) [ -e "$target/$rel" ] && continue ;;
  esac
  src="$stage/$rel"
  dst="$target/$rel"
  if [ -L "$src" ]; then
    echo "install.sh: skipping the symbolic link $rel" >&2
  elif [ -d "$src" ]; then
    [ -L "$dst" ] && rm -f -- "$dst"
    install -d -o root -g root -m 0755 -- "$dst"
  elif [ -f "$src" ]; then
    [ -d "$dst" ] && [ ! -L "$dst" ] && fail "$dst is a folder, the stage has a file there"
    # install replaces the file (a running program keeps its old one).
    rm -f -- "$dst"
    install -o root -g root -m "$(file_mode "$rel")" -- "$src" "$dst"
  fi
done < <(cd "$stage" && find . -mindepth 1 -print0 | LC_ALL=C sort -z)

keyfile="$target/dbjob.key"
if [ -z "$key" ] && [ -f "$keyfile" ] && [ ! -L "$keyfile" ] \
   && grep -qxE '[0-9A-F]{32}' "$keyfile"; then
  key=$(head -n 1 "$keyfile")
fi
if [ -z "$key" ]; then
  key=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n' | tr 'a-f' 'A-F')
fi
tmpkey=$(mktemp "$target/.dbjob.key.XXXXXX")
chmod 0600 "$tmpkey"
chown root:root "$tmpkey"
printf '%s\n' "$key" > "$tmpkey"
mv -f -- "$tmpkey" "$keyfile"

# The administrator's record is for the program's users only, also in a
# configuration kept from an earlier install.
ini="$target/zt.ini"
if [ -f "$ini" ] && [ ! -L "$ini" ]; then
  if grep -qiE '^[[:space:]]*admin[[:space:]]*=' "$ini"; then
    chown "root:$group" "$ini"
    chmod 0640 "$ini"
  fi
fi

# The installed program writes its updater service (and, where systemd runs,
# enables it).
(cd "$target/zt3" && QT_QPA_PLATFORM=offscreen ./zt3 "$token" createService) \
  || fail "the installed zt3 could not write its updater service"
# The program registers only a tree that root alone can change.
units=${ZT_TEST_UNIT_DIR:-/etc/systemd/system}
if ! grep -qF -- "$target/zt3/zt3_updater" "$units/zt3-updater.service" 2>/dev/null; then
  echo "install.sh: the updater service was not registered: $target or a folder above it" \
       "can be changed by others than root" >&2
fi
echo "install.sh: installed into $target"
