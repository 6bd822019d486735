#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DDRALMIN_TESTS=ON -DDRALMIN_BENCH=ON
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j"$(nproc)")

# The file tests once more under AddressSanitizer and UBSan: their corpus of
# broken drawing files must not touch memory it does not own. CI asks for it
# (DRALMIN_ASAN_LAUF=1); it builds the core a second time, so day-to-day runs skip it.
if [ "${DRALMIN_ASAN_LAUF:-0}" = 1 ]; then
  if [ ! -f build-asan/build.ninja ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DDRALMIN_ASAN=ON -DDRALMIN_TESTS=ON -DDRALMIN_BENCH=OFF
  fi
  cmake --build build-asan --target test_files
  (cd build-asan && ASAN_OPTIONS=detect_leaks=0:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure -R '^files$')
fi
