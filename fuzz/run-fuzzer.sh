#!/bin/sh
# Builds a fuzzer into build-fuzz/ (CMake and Ninja, the core only, with clang) and runs it for a
# bounded time.
# Usage: fuzz/run-fuzzer.sh [seconds] [fuzzer]   (default 30 seconds of drawing_file_fuzzer)
#   drawing_file_fuzzer    the drawing file reader and writer, seeded by fuzz/corpus
#   editor_session_fuzzer  load, export, save, reload and drags through the editor, seeded by
#                          make_session_seeds (the largest drawing and a small one) and fuzz/corpus
#   frame_equivalence_fuzzer  sessions of user actions, every presented picture against a full
#                          repaint, seeded by fuzz/frame-seeds (random bytes: random sessions)
#   recovery_state_fuzzer  the recovery copy's side file reader against a small drawing, and the
#                          restore of what it accepts, seeded by make_state_seeds
#   clipboard_paste_fuzzer the paste of whatever a clipboard holds (our own records, SVG, path
#                          text), seeded by fuzz/clipboard-seeds
#        fuzz/run-fuzzer.sh --build   (builds every fuzzer and seed maker, runs none)
# With SORINE_FUZZ_BUILT=1 it neither configures nor builds: ./test builds them all once, then
# runs two fuzzers at a time, and two CMake runs on one tree at once would trip over each other.
# Exits non-zero when the fuzzer finds a crash; the input that caused it is left in build-fuzz/ as
# crash-* (or timeout-*, oom-*).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
seconds=${1:-30}
fuzzer=${2:-drawing_file_fuzzer}
# The largest drawing file the reader takes, and room for the drag script after it.
largest=$((40 + 1000 * (8 + 50 * 32) + 1024))

# build TARGET...: configures build-fuzz/ and builds these targets in it, unless built already.
build() {
  [ -n "${SORINE_FUZZ_BUILT:-}" ] && return 0
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DSORINE_CORE_ONLY=ON -DSORINE_FUZZ=ON >/dev/null
  cmake --build "$out" --target "$@"
}

if [ "$seconds" = --build ]; then
  build drawing_file_fuzzer editor_session_fuzzer make_session_seeds frame_equivalence_fuzzer \
    recovery_state_fuzzer make_state_seeds clipboard_paste_fuzzer
  exit
fi

case $fuzzer in
drawing_file_fuzzer)
  build drawing_file_fuzzer
  mkdir -p "$out/corpus"
  # New inputs go to build-fuzz/corpus; the checked-in seeds stay as they are.
  exec "$out/drawing_file_fuzzer" "$out/corpus" "$root/fuzz/corpus" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$out/" -print_final_stats=1
  ;;
editor_session_fuzzer)
  build editor_session_fuzzer make_session_seeds
  mkdir -p "$out/session-corpus"
  "$out/make_session_seeds" "$out/session-seeds"
  exec "$out/editor_session_fuzzer" "$out/session-corpus" "$out/session-seeds" \
    "$root/fuzz/corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len="$largest" \
    -timeout=60 -entropic_scale_per_exec_time=1 -artifact_prefix="$out/" -print_final_stats=1
  ;;
frame_equivalence_fuzzer)
  build frame_equivalence_fuzzer
  mkdir -p "$out/frame-corpus"
  exec "$out/frame_equivalence_fuzzer" "$out/frame-corpus" "$root/fuzz/frame-seeds" \
    -max_total_time="$seconds" \
    -rss_limit_mb=2048 -max_len=2048 -timeout=30 -artifact_prefix="$out/" -print_final_stats=1
  ;;
recovery_state_fuzzer)
  build recovery_state_fuzzer make_state_seeds
  mkdir -p "$out/state-corpus"
  "$out/make_state_seeds" "$out/state-seeds"
  exec "$out/recovery_state_fuzzer" "$out/state-corpus" "$out/state-seeds" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=4096 -timeout=30 \
    -artifact_prefix="$out/" -print_final_stats=1
  ;;
clipboard_paste_fuzzer)
  build clipboard_paste_fuzzer
  mkdir -p "$out/clipboard-corpus"
  exec "$out/clipboard_paste_fuzzer" "$out/clipboard-corpus" "$root/fuzz/clipboard-seeds" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=4096 -timeout=30 \
    -artifact_prefix="$out/" -print_final_stats=1
  ;;
*)
  echo "run-fuzzer.sh: no fuzzer named $fuzzer" >&2
  exit 2
  ;;
esac
