#!/usr/bin/env bash
# Installs the Debian packages the build needs. Safe to run again: it only
# calls apt-get when a package is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n
  libgl-dev
  libdxflib-dev libboost-dev
  # The print sets the packing level of Qt's PDF engine through zlib.
  zlib1g-dev
  fonts-liberation2 fonts-dejavu-core
  xdg-utils
  libgtest-dev libbenchmark-dev
  xvfb xauth
  # Printed PDF pages are looked at as pictures in the window tests.
  poppler-utils
  # The locale-independence tests also read numbers under a German LC_NUMERIC.
  locales
  # The sanitized suite and the fuzz harnesses: clang with its sanitizer and
  # libFuzzer runtimes, and the symbolizer for readable reports.
  clang libclang-rt-14-dev llvm-14
  # The benchmarks' detail drawing is written with ezdxf.
  python3-ezdxf
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The German locale for those tests, when the system has not generated it.
if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "de_DE.UTF-8 could not be generated; the German number cases are skipped"
fi
