#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test headless.
# The tests that need widgets (the window's among them) run twice, under C and
# under the German locale de_DE.UTF-8 (CTest entries "<name>.de_DE", see
# tests/CMakeLists.txt); scripts/setup.sh makes that locale when it is missing.
#
#   DRALMIN_ASAN_LAUF=1  the whole suite once more under AddressSanitizer and
#                        UBSan, in the clang tree build-fuzz (gcc's build-asan
#                        without clang), together with the fuzz harnesses.
#   DRALMIN_FUZZ_LAUF=1  then every fuzz harness for a short time (scripts/fuzz.sh).
#   DRALMIN_CI_LAUF=1    CI: the plain tree builds only the program and the
#                        benchmarks; the suite runs in the sanitized tree only,
#                        so that no third tree is built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
ci=${DRALMIN_CI_LAUF:-0}
asan=${DRALMIN_ASAN_LAUF:-0}
fuzz=${DRALMIN_FUZZ_LAUF:-0}
if [ "$ci" = 1 ]; then asan=1; fi

if [ "$ci" = 1 ]; then
  scripts/build.sh -DDRALMIN_TESTS=OFF -DDRALMIN_BENCH=ON
else
  scripts/build.sh -DDRALMIN_TESTS=ON -DDRALMIN_BENCH=ON
  (cd build && ctest --output-on-failure -j"$(nproc)")
fi

if [ "$asan" = 1 ]; then
  export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  if command -v llvm-symbolizer-14 >/dev/null; then export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14); fi
  if command -v clang++ >/dev/null; then
    # One clang tree serves the sanitized suite and the fuzz harnesses.
    CC=clang CXX=clang++ BUILD_DIR=build-fuzz scripts/build.sh -DDRALMIN_ASAN=ON -DDRALMIN_FUZZ=ON \
      -DDRALMIN_TESTS=ON -DDRALMIN_BENCH=OFF
    (cd build-fuzz && ctest --output-on-failure -j"$(nproc)")
    if [ "$fuzz" = 1 ]; then BUILD_DIR=build-fuzz scripts/fuzz.sh; fi
  else
    BUILD_DIR=build-asan scripts/build.sh -DDRALMIN_ASAN=ON -DDRALMIN_TESTS=ON -DDRALMIN_BENCH=OFF
    (cd build-asan && ctest --output-on-failure -j"$(nproc)")
  fi
fi
