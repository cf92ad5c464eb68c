#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Safe to run again: only missing packages are installed.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build ccache g++ pkg-config
  # Qt 5.15
  qtbase5-dev libqt5sql5-sqlite libqt5svg5-dev qtmultimedia5-dev libqt5multimediawidgets5
  libqt5webkit5-dev libqt5opengl5-dev libqt5xmlpatterns5-dev qttools5-dev qttools5-dev-tools
  qt5-assistant
  # libraries
  libtesseract-dev libleptonica-dev tesseract-ocr-ces tesseract-ocr-eng
  libminizip-dev zlib1g-dev libqrcodegencpp-dev libmediainfo-dev
  qtkeychain-qt5-dev libldap-dev libacl1-dev libsqlite3-dev libgstreamer1.0-dev
  # run time and tests
  libqt5multimedia5-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-libav gstreamer1.0-tools
  fonts-dejavu-core fonts-liberation fonts-lmodern
  dbus gnome-keyring libsecret-1-0 xvfb xauth sqlite3
  # OpenGL under the virtual X server (the page view's GL viewport)
  libgl1-mesa-dri
  # program tests and the screenshot script talk to the X server (the on-screen
  # benchmark reads the screen through its shared-memory extension)
  libx11-dev libxext-dev
  # a program test unpacks a document folder from a zip archive as a teacher would
  unzip
  # a program test reopens the editors under a window manager that frames them
  openbox
  # a program test puts text on the clipboard as another program does
  xclip
  # Qt's own dialogs and menus in Czech (qt_cs)
  qttranslations5-l10n
  # the printing tests read the printed PDF files back as pictures
  poppler-utils
  # the networked tests' servers: nginx for the document server and web site,
  # squid as the proxy, openssl for the test certificates
  nginx-light squid openssl
  # the school directory of the account tests: a throw-away slapd, its fixtures
  # loaded with ldap-utils
  slapd ldap-utils
  # the on-screen keyboard "Plovoucí klávesnice" starts
  onboard
  # the updater service runs under systemd (its tests use systemd-socket-activate
  # and systemd-analyze, and setpriv of util-linux to drop privileges); pkexec
  # elevates the program to write the service
  systemd util-linux pkexec
  # the benchmark pins its runs (taskset, util-linux) and reads their own
  # processor time (GNU time) to tell the busy cores
  time
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup-deps: all packages present"
  exit 0
fi

echo "setup-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
