#!/bin/sh
# Builds Dravik and every test with AddressSanitizer and UndefinedBehavior-
# Sanitizer (the dev-asan preset) and runs the whole suite, GUI tests
# included. The dev-asan test preset sets the sanitizers' options and the
# suppressions in scripts/sanitizers/ for what Qt's own libraries keep.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh editor
cmake --preset dev-asan >/dev/null
cmake --build --preset dev-asan
ctest --preset dev-asan
