# SPDX-License-Identifier: MIT
# Shared by the scripts in this folder: installs missing Debian packages and
# configures and builds the project. Sourced, never run on its own.

set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT_DIR/build}"

# Packages needed to build the program and run its tests.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fontconfig fonts-dejavu-core)
# What the test suite needs besides: a Wayland session with an X display
# beside it (a headless Weston, Qt's Wayland platform, an Xvfb, and a client
# of each that tells when its server answers), and the writer of icon
# themes' caches; abidiff, for the C library's ABI.
TEST_PACKAGES=(weston wayland-utils qt6-wayland xvfb xauth x11-utils gtk-update-icon-cache
    abigail-tools)
# The Python package: Debian's Python 3 to build the module against, and
# what its tests run it with (NumPy, pandas, Dask's distributed scheduler).
PYTHON_PACKAGES=(python3-dev)
PYTHON_TEST_PACKAGES=(python3-pytest python3-numpy python3-pandas python3-dask python3-distributed)

# A fresh cloud machine often upgrades itself at boot, and another script may
# be installing at the same moment: wait up to five minutes for Debian's
# package lock rather than failing at once.
APT_WAIT=(-o DPkg::Lock::Timeout=300)

log() { printf '==> %s\n' "$*" >&2; }

# Installs, through apt-get, those of the given Debian packages that are not
# installed yet; does nothing when all are there.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$pkg")
        fi
    done
    [ "${#missing[@]}" -eq 0 ] && return 0

    if ! command -v apt-get >/dev/null 2>&1; then
        log "This script needs Debian packages: ${missing[*]}"
        log "apt-get is not available; install their equivalents and run it again."
        exit 1
    fi

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            log "Missing Debian packages: ${missing[*]}"
            log "Run as root, or install them with: apt-get install ${missing[*]}"
            exit 1
        fi
        # Without a terminal sudo cannot ask for a password: fail instead of hanging.
        if [ -t 0 ]; then sudo=(sudo); else sudo=(sudo -n); fi
    fi

    log "Installing missing packages: ${missing[*]}"
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${APT_WAIT[@]}" update -q ||
        ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get "${APT_WAIT[@]}" install -y -q --no-install-recommends "${missing[@]}"; then
        log "Could not install: ${missing[*]}"
        log "Install them by hand (apt-get install ${missing[*]}) and run this script again."
        exit 1
    fi
}

# Configures and builds the project in BUILD_DIR (only BUILD_TARGET, when
# set); extra arguments go to the configure step. Each script keeps a build
# folder of its own, so that none of them rebuilds another's with its options.
build_project() {
    log "Configuring in $BUILD_DIR"
    cmake -S "$ROOT_DIR" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" "$@"
    log "Building${BUILD_TARGET:+ $BUILD_TARGET}"
    cmake --build "$BUILD_DIR" --parallel "$(nproc 2>/dev/null || echo 2)" \
        ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}

# The waits for display servers to answer their first clients.
source "$ROOT_DIR/scripts/displayservers.sh"

# Starts an X server of the script's own on the first free display from the
# given number on, with a black root window, points DISPLAY at it once it
# answers an X client, and sets XVFB_PID, which the caller stops it by, and
# PLATFORM. Only where Xvfb is not installed, XVFB_PID stays empty and the
# offscreen platform is used; a server that is there but does not come up
# ends the script. Further arguments go to Xvfb.
start_xvfb() {
    local first="$1"
    shift
    XVFB_PID=""
    PLATFORM="offscreen"
    if ! command -v Xvfb >/dev/null 2>&1; then
        export QT_QPA_PLATFORM=offscreen
        return 0
    fi
    ensure_packages x11-utils
    start_own_xvfb "$first" $((first + 9)) -screen 0 1280x1024x24 -br "$@" || exit 1
    XVFB_PID="$OWN_XVFB_PID"
    export DISPLAY="$OWN_XVFB_DISPLAY"
    unset QT_QPA_PLATFORM
    PLATFORM="xcb (Xvfb $DISPLAY)"
}
