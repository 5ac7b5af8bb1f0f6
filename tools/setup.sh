# Sourced by the build scripts: installs the Debian packages the build needs
# when they are missing (as root), or says how to install them and stops.
motus_require_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing missing packages: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Install them with:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}

MOTUS_BUILD_PACKAGES=(cmake g++ make googletest libgtest-dev qt6-base-dev fonts-dejavu-core
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
# Checks of the desktop install: desktop-file-validate; the grid test: GNU
# parallel.
MOTUS_TEST_PACKAGES=(desktop-file-utils parallel)
