#!/bin/sh
# Builds the drawing file reader's fuzzer into build-fuzz/ (CMake and Ninja, the core only, with
# clang) and runs it for a bounded time.
# Usage: fuzz/run-fuzzer.sh [seconds]   (default 30). Exits non-zero when the fuzzer finds a
# crash; the input that caused it is left in build-fuzz/ as crash-*.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
seconds=${1:-30}
mkdir -p "$out/corpus"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DSORINE_CORE_ONLY=ON -DSORINE_FUZZ=ON >/dev/null
cmake --build "$out" --target drawing_file_fuzzer

# New inputs go to build-fuzz/corpus; the checked-in seeds stay as they are.
exec "$out/drawing_file_fuzzer" "$out/corpus" "$root/fuzz/corpus" \
  -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$out/" -print_final_stats=1
