#!/bin/sh
# Builds the core and its tests with the zlib backend of the world stream
# (the zlib preset: no GUI, no benchmarks) and runs the core tests, so the
# fallback that builds without libdeflate stays as tested as the default.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh editor
cmake --preset zlib >/dev/null
cmake --build --preset zlib
ctest --preset zlib
