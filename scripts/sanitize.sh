#!/usr/bin/env bash
# Builds the program and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan and runs every test there.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
motus_require_packages "${MOTUS_BUILD_PACKAGES[@]}"

jobs=$(nproc)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOTUS_SANITIZE=ON -DMOTUS_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
motus_runtime_dir build-asan/runtime
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j"$jobs"
