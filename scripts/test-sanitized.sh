#!/bin/sh
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset dev-asan >/dev/null
cmake --build --preset dev-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset dev-asan
