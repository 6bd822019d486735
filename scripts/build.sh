#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR) with Ninja. Arguments go
# to the configure step; $BUILD_TARGETS (space separated) limits what is built.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# With -g ccache would hash the build folder too, so a second tree (a clean
# clone, a worktree) would miss every object.
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Precompiled headers (-DDRALMIN_PCH=ON) are cached by ccache only with these.
if [ -z "${CCACHE_SLOPPINESS:-}" ]; then
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_ctime,include_file_mtime
fi
extra=("$@")
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}"
elif [ ${#extra[@]} -gt 0 ]; then
  cmake -S . -B "$BUILD_DIR" "${extra[@]}"
fi
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" "${targets[@]}"
