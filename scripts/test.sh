#!/bin/sh
# Installs what is missing, builds Dravik and runs every test.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh editor
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev
