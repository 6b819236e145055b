#!/bin/sh
# Redraws Dravik's icon and title picture into res/art/ (they are committed).
set -eu
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/dev}
cmake --preset dev >/dev/null 2>&1 || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target dravik_make_art
QT_QPA_PLATFORM=offscreen "$build/res/dravik_make_art" res/art
