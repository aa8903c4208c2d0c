#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds a release, checks the desktop entry and the
# AppStream metainfo as installed, and makes the Debian packages.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev file desktop-file-utils appstream
BUILD_DIR="$ROOT_DIR/build-package"
CMAKE_BUILD_TYPE=Release build_project -DVALIDADOR_BUILD_TESTS=OFF

stage="$BUILD_DIR/stage"
rm -rf "$stage"
cmake --install "$BUILD_DIR" --prefix "$stage" >/dev/null
log "Validating the desktop entry and the metainfo"
desktop-file-validate "$stage"/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/share/metainfo/*.metainfo.xml

log "Making the Debian packages"
(cd "$BUILD_DIR" && cpack -G DEB)
for deb in "$BUILD_DIR"/*.deb; do
    log "$(basename "$deb")"
    dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Section\):/  \1:/p'
done
