#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program (in build/, with everything
# that `cmake --install build` puts in place) and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build_project -DBUILD_TESTING=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    log "Built $BUILD_DIR/app/validador, but there is no display to show it on."
    log "Run this from a desktop session, or set DISPLAY (an X server such as Xvfb)."
    log "Numbers can be checked without a window: $BUILD_DIR/app/validador --check TEXT..."
    exit 1
fi
log "Starting validador"
exec "$BUILD_DIR/app/validador" "$@"
