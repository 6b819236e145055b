#!/bin/sh
# Installs the Debian 12 packages of the groups named, each script asking
# for the groups of what it runs; `all` names every group (CI). Does nothing
# when everything is already there. --print lists the packages instead.
#   scripts/install-deps.sh [--print] GROUP...|all
set -eu

# GROUP PACKAGE...: a group may take several lines. What a package depends
# on comes with it, so only what the scripts and the build use by name is
# listed.
table='
# editor: build/dev, where run.sh builds and starts the editor and test.sh
# builds and runs every test (the GUI tests on Qt offscreen, no display).
# Configuring the dev preset finds the test and benchmark libraries too,
# and dravik-cli reads JSON with nlohmann-json. The zlib, dev-asan and
# release builds take a part of the same.
editor    build-essential cmake ninja-build zlib1g-dev libdeflate-dev
editor    qt6-base-dev fonts-dejavu-core nlohmann-json3-dev libgtest-dev libbenchmark-dev
# windows: the mingw-w64 cross build (GoogleTest from its sources, the
# resources made with Python), its tests and the installer run under Wine,
# and the installer and zip themselves (NSIS; the manual page as text).
windows   cmake ninja-build g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest
windows   nlohmann-json3-dev python3 wine64 nsis groff-base
# display: a virtual X display with a window manager, keys and pictures,
# for the README pictures and the Windows GUI runs.
display   xvfb xauth x11-utils openbox xdotool imagemagick
# package: the Debian package made (dpkg-shlibdeps, file) and checked
# (desktop entry, manual pages, lintian).
package   dpkg-dev file desktop-file-utils groff-base man-db lintian
# fuzz: libFuzzer and the sanitizers with clang.
fuzz      clang libclang-rt-14-dev
'

rows() {
  printf '%s\n' "$table" | grep -v -e '^#' -e '^$'
}

print=""
if [ "${1:-}" = --print ]; then
  print=1
  shift
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [--print] GROUP...|all; groups: $(rows | awk '{print $1}' | uniq | tr '\n' ' ')" >&2
  exit 2
fi
packages=""
for group in "$@"; do
  found=$(rows | awk -v g="$group" 'g == "all" || $1 == g { $1 = ""; print }')
  [ -n "$found" ] || { echo "install-deps.sh: no group $group" >&2; exit 2; }
  packages="$packages $found"
done
# shellcheck disable=SC2086  # one word a package
packages=$(printf '%s\n' $packages | sort -u)
if [ -n "$print" ]; then
  printf '%s\n' "$packages"
  exit 0
fi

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
