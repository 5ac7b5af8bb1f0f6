#!/usr/bin/env bash
# Builds everything and runs every test. Installs what is missing on Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
# Every package of the whole command, the fuzzing's too, checked before
# anything builds: one install line, not one per stage.
motus_require_packages "${MOTUS_BUILD_PACKAGES[@]}" "${MOTUS_TEST_PACKAGES[@]}"

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOTUS_BUILD_BENCH=ON
cmake --build build -j"$jobs"
motus_runtime_dir build/runtime
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then
# the bounded fuzzing of the conversions and the run start.
bash scripts/sanitize.sh
bash scripts/fuzz.sh
