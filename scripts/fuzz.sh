#!/bin/sh
# Builds the savegame fuzzer with clang (AddressSanitizer, UndefinedBehavior-
# Sanitizer, libFuzzer) in build/fuzz and runs it for SECONDS (default 60) on
# one core, starting from the builder's seeds and the hardening corpus.
# New inputs go to build/fuzz/corpus, crashing ones to build/fuzz/artifacts.
#   scripts/fuzz.sh [SECONDS] [extra libFuzzer options...]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
./scripts/install-deps.sh editor fuzz
build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target dravik_load_fuzzer dravik_make_corpus
"$build/tests/hardening/dravik_make_corpus" seeds "$build/seeds"
mkdir -p "$build/corpus" "$build/artifacts"
exec "$build/fuzz/dravik_load_fuzzer" -dict=fuzz/savegame.dict -max_len=16384 \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$@" \
  "$build/corpus" "$build/seeds" tests/hardening/corpus/refused tests/hardening/corpus/findings
