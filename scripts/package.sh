#!/bin/sh
# Builds the release configuration and makes the Debian package
# build/release/dravik_<version>_amd64.deb.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh editor package
cmake --preset release -DDRAVIK_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release >&2
cd build/release
rm -f dravik_*.deb
cpack -G DEB >&2
ls "$PWD"/dravik_*_amd64.deb
