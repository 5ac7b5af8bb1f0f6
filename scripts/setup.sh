# Sourced by the build scripts. motus_require_packages checks, before
# anything builds, that each Debian package named is installed and that the
# file the build takes from it is there; as root it installs what is
# missing, otherwise it prints the one line that does and stops.

MOTUS_BUILD_PACKAGES=(cmake g++ make googletest libgtest-dev qt6-base-dev qt6-svg-dev fonts-dejavu-core
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
# The test command besides: desktop-file-validate for the desktop install,
# GNU parallel for the grid test, the benchmarks' libraries, and clang with
# its libFuzzer runtime for the fuzzing.
MOTUS_TEST_PACKAGES=(desktop-file-utils parallel libbenchmark-dev libboost-dev libfmt-dev
    clang-14 libclang-rt-14-dev)
MOTUS_FUZZ_PACKAGES=(cmake make clang-14 libclang-rt-14-dev)
# A virtual display for the window where there is none.
MOTUS_DISPLAY_PACKAGES=(xvfb xauth)

# The files the build takes from each package (globs where the path holds
# the architecture or the version): a package whose record says installed
# but whose file was removed by hand is installed again.
declare -A MOTUS_PACKAGE_FILES=(
    [cmake]=/usr/bin/cmake
    [g++]=/usr/bin/g++
    [make]=/usr/bin/make
    [googletest]=/usr/src/googletest/CMakeLists.txt
    [libgtest-dev]="/usr/include/gtest/gtest.h /usr/lib/*/cmake/GTest/GTestConfig.cmake"
    [qt6-base-dev]=/usr/lib/*/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake
    [qt6-svg-dev]=/usr/lib/*/cmake/Qt6Svg/Qt6SvgConfig.cmake
    [fonts-dejavu-core]=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    [qt6-tools-dev]=/usr/lib/*/cmake/Qt6LinguistTools/Qt6LinguistToolsConfig.cmake
    [qt6-l10n-tools]="/usr/lib/qt6/bin/lupdate /usr/lib/qt6/bin/lrelease"
    [qt6-translations-l10n]=/usr/share/qt6/translations/qtbase_ru.qm
    [desktop-file-utils]=/usr/bin/desktop-file-validate
    [parallel]=/usr/bin/parallel
    [libbenchmark-dev]=/usr/include/benchmark/benchmark.h
    [libboost-dev]=/usr/include/boost/numeric/odeint.hpp
    [libfmt-dev]=/usr/include/fmt/format.h
    [clang-14]=/usr/bin/clang++-14
    [libclang-rt-14-dev]="/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a"
    [xvfb]=/usr/bin/Xvfb
    [xauth]=/usr/bin/xauth
)

# Fills motus_missing (not installed) and motus_broken (installed, a file
# gone) for the packages named, saying what is gone.
motus_check_packages() {
    motus_missing=() motus_broken=()
    local p f
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            motus_missing+=("$p")
            continue
        fi
        for f in ${MOTUS_PACKAGE_FILES[$p]:-}; do
            if ! compgen -G "$f" >/dev/null; then
                echo "The package $p is installed but its file $f is missing."
                motus_broken+=("$p")
                break
            fi
        done
    done
}

# The line that installs (or installs again) what motus_check_packages found.
motus_install_line() {
    local install="apt-get install -y --no-install-recommends"
    [ ${#motus_broken[@]} -gt 0 ] && install+=" --reinstall"
    echo "apt-get update && $install ${motus_missing[*]} ${motus_broken[*]}" | sed 's/  */ /g; s/ $//'
}

# Prints, for a user without root, how to install what is missing.
motus_tell_install() {
    [ ${#motus_missing[@]} -gt 0 ] && echo "Missing Debian packages: ${motus_missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        echo "Install what is missing with:"
        echo "  $(motus_install_line)"
    elif command -v sudo >/dev/null 2>&1; then
        echo "Install what is missing with (sudo runs it as root):"
        echo "  $(motus_install_line | sed 's/^apt-get update && /sudo apt-get update \&\& sudo /')"
    else
        echo "Install what is missing as root (for example in a shell opened with su -):"
        echo "  $(motus_install_line)"
    fi
}

motus_require_packages() {
    local p dedup=() seen=" "
    for p in "$@"; do
        [[ $seen == *" $p "* ]] || { dedup+=("$p"); seen+="$p "; }
    done
    motus_check_packages "${dedup[@]}"
    [ ${#motus_missing[@]} -eq 0 ] && [ ${#motus_broken[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        motus_tell_install
        echo "Then run this command again."
        exit 1
    fi
    echo "Installing: $(motus_install_line)"
    local reinstall=()
    [ ${#motus_broken[@]} -gt 0 ] && reinstall=(--reinstall)
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${reinstall[@]}" "${motus_missing[@]}" "${motus_broken[@]}"
    motus_check_packages "${dedup[@]}"
    if [ ${#motus_missing[@]} -gt 0 ] || [ ${#motus_broken[@]} -gt 0 ]; then
        echo "Still missing after the install: ${motus_missing[*]} ${motus_broken[*]}"
        exit 1
    fi
}

# Qt wants a private runtime folder; without one (root in a chroot, a
# container, a CI job) it warns and makes /tmp/runtime-USER. This one lives
# in the build folder.
motus_runtime_dir() {
    if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -d "$XDG_RUNTIME_DIR" ] && [ -O "$XDG_RUNTIME_DIR" ]; then return 0; fi
    mkdir -p "$1"
    chmod 700 "$1"
    export XDG_RUNTIME_DIR=$(cd "$1" && pwd)
}
