#!/bin/sh
# Installs what is missing, builds Dravik and starts the editor.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh editor
cmake --preset dev >/dev/null
cmake --build --preset dev --target dravik
exec ./build/dev/app/dravik "$@"
