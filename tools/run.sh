#!/usr/bin/env bash
# Builds the desktop program and starts it. Installs what is missing on Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
motus_require_packages "${MOTUS_BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target motus2
exec build/motus2 "$@"
