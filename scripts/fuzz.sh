#!/usr/bin/env bash
# Runs every libFuzzer harness of the clang tree (build-fuzz, or $BUILD_DIR)
# for a bounded time, seeded from files the program writes. Fails when a
# harness finds a crash, a hang or a sanitizer report; the input is left in
# $BUILD_DIR/fuzz-funde and belongs in tests/data/fuzz/<harness>/ as a
# regression input once mended.
#   DRALMIN_FUZZ_SEKUNDEN  time per harness (default 40)
#   DRALMIN_FUZZ_PARALLEL  harnesses at once (default: number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-fuzz}
sekunden=${DRALMIN_FUZZ_SEKUNDEN:-40}
parallel=${DRALMIN_FUZZ_PARALLEL:-$(nproc)}
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer-14 >/dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14)
fi

b=$(cd "$BUILD_DIR" && pwd)
saat=$b/fuzz-saat
rm -rf "$saat"
DRALMIN_FUZZ_SAAT=$saat "$b/fuzz/fuzz_saat" --gtest_brief=1 >/dev/null
mkdir -p "$b/fuzz-funde" "$b/fuzz-protokolle"

lauf() {
  local h=$1 name
  name=$(basename "$h")
  name=${name#fuzz_}
  mkdir -p "$b/fuzz-korpus/$name" "$saat/$name"
  if "$h" -max_total_time="$sekunden" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$b/fuzz-funde/$name-" "$b/fuzz-korpus/$name" "$saat/$name" \
      >"$b/fuzz-protokolle/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$b/fuzz-protokolle/$name.log" | grep -o '[0-9]*$') executions, no findings"
  else
    echo "fuzz $name: FAILED, see $b/fuzz-protokolle/$name.log"
    tail -n 40 "$b/fuzz-protokolle/$name.log"
    return 1
  fi
}
export -f lauf
export b saat sekunden
ls "$b"/fuzz/fuzz_* | grep -v '/fuzz_saat$' | xargs -P "$parallel" -I{} bash -c 'lauf {}'
