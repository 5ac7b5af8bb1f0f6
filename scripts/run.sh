#!/usr/bin/env bash
# Builds the desktop program and starts it. Installs what is missing on Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
motus_require_packages "${MOTUS_BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target motus2
motus_runtime_dir build/runtime

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # No desktop: the window can still run on a virtual display (nothing is
    # seen, but the menus' files and the pictures are written).
    motus_check_packages "${MOTUS_DISPLAY_PACKAGES[@]}"
    if [ ${#motus_missing[@]} -eq 0 ] && [ ${#motus_broken[@]} -eq 0 ]; then
        echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting under a virtual one, xvfb-run build/motus2"
        exec xvfb-run -a build/motus2 "$@"
    fi
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set). Run it on a desktop, or under a virtual"
    echo "display: the Debian packages ${MOTUS_DISPLAY_PACKAGES[*]}; this command then starts it there."
    motus_tell_install
    exit 2
fi
exec build/motus2 "$@"
