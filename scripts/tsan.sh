#!/usr/bin/env bash
# Builds the tests of the rooms that run threads (the studies' pools and
# runs, the recording, the batch grid, the program) and the windows that run
# them with ThreadSanitizer into build-tsan and runs them: the tests without
# a toolkit with no suppression, the Qt tests with Qt's own
# reports left out (scripts/tsan.supp). Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
motus_require_packages "${MOTUS_BUILD_PACKAGES[@]}"

jobs=$(nproc)
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOTUS_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=thread -fno-omit-frame-pointer" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread" >/dev/null
cmake --build build-tsan -j"$jobs" --target motus_studies_tests motus_files_tests motus_driver_tests motus_program_tests \
    accuracy_window_test file_menu_test
motus_runtime_dir build-tsan/runtime
export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
for t in motus_studies_tests motus_files_tests motus_driver_tests motus_program_tests; do build-tsan/tests/$t; done
export TSAN_OPTIONS="$TSAN_OPTIONS suppressions=$PWD/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
build-tsan/tests/qt/accuracy_window_test
build-tsan/tests/qt/file_menu_test
