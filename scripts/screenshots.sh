#!/usr/bin/env bash
# Writes pictures of the windows for a person to look at, at the normal and at
# twice the resolution (as on a high-density screen), into OUTDIR (default
# build/screenshots). docs/window-preset.png and docs/window-preset-200.png (the
# form at 200 %) are OUTDIR/window-preset.png and OUTDIR/window-preset-200.png;
# the English window's pictures go to OUTDIR/en (docs/window-preset-en.png is
# OUTDIR/en/window-preset.png).
# Usage: scripts/screenshots.sh [OUTDIR]; BUILD_DIR picks the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
motus_require_packages "${MOTUS_BUILD_PACKAGES[@]}"

build=${BUILD_DIR:-build}
out=${1:-$build/screenshots}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target motus_screenshots
QT_QPA_PLATFORM=offscreen "$build/tests/qt/motus_screenshots" "$out"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$build/tests/qt/motus_screenshots" "$out"
LANGUAGE=en LANG=en_US.UTF-8 QT_QPA_PLATFORM=offscreen "$build/tests/qt/motus_screenshots" "$out/en"
LANGUAGE=en LANG=en_US.UTF-8 QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$build/tests/qt/motus_screenshots" "$out/en"
