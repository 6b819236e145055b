#!/bin/sh
# Installs the Debian 12 packages Dravik needs to build, test and run.
# Does nothing when everything is already there.
set -eu

packages="build-essential cmake ninja-build pkg-config zlib1g-dev libdeflate-dev \
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev \
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev \
  clang libclang-rt-14-dev qt6-qpa-plugins fonts-dejavu-core \
  xvfb xauth x11-utils openbox xdotool imagemagick \
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64 python3 \
  dpkg-dev file desktop-file-utils groff-base man-db lintian nsis"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
