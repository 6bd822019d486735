#!/usr/bin/env bash
# Builds Dralmin and starts it. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only the program: the tests are built by scripts/test.sh, and a tree that
# has them configured keeps them.
BUILD_TARGETS=dralmin scripts/build.sh
# The program warps and reads the cursor position, which only X11 allows.
if [ -z "${QT_QPA_PLATFORM:-}" ]; then export QT_QPA_PLATFORM=xcb; fi
exec build/bin/dralmin "$@"
