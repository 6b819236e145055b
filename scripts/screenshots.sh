#!/bin/sh
# Renders the picker, the About box and the four pages of the edit sheet to
# PNG files in docs/screenshots/ (headless, Qt's offscreen platform).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=${BUILD_DIR:-build/dev}
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset dev >/dev/null
fi
cmake --build "$build" --target dravik_screenshots
QT_QPA_PLATFORM=offscreen "$build/tests/app/dravik_screenshots" docs/screenshots
