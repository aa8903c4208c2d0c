#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds a hardened release for /usr, checks the
# desktop entry and the AppStream metainfo as installed, makes the Debian
# packages and checks them and the program with lintian and hardening-check;
# then the packaged C library's names, and the Python package imported from
# its unpacked files.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${PYTHON_PACKAGES[@]}" dpkg-dev file desktop-file-utils \
    appstream lintian devscripts postgresql-server-dev-15
BUILD_DIR="$ROOT_DIR/build-package"

# Debian's own compiler and linker flags for a package: stack protector,
# _FORTIFY_SOURCE, -z relro -z now, PIE (the compiler's default). On amd64
# the control-flow and stack-clash protection that later Debian releases add
# by themselves are asked for here, since Debian 12's dpkg-buildflags leaves
# them out. Every object of ours then carries the control-flow mark, but
# Debian 12's C library start files (Scrt1.o, crti.o) do not, which would
# take it off the program: the linker is told to set it all the same.
# CMake reads no CPPFLAGS, so they go in front of CXXFLAGS. Run from the
# source root, so that the file-prefix map leaves no build path behind.
cd "$ROOT_DIR"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
# Level 3 lets the compiler check copies and reads into buffers whose size is
# known only at run time, as the command line's are (GCC 12 has it).
export DEB_CPPFLAGS_MAINT_APPEND="-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3"
if [ "$(dpkg-architecture -qDEB_HOST_ARCH)" = amd64 ]; then
    export DEB_CXXFLAGS_MAINT_APPEND="-fcf-protection -fstack-clash-protection"
    export DEB_CFLAGS_MAINT_APPEND="$DEB_CXXFLAGS_MAINT_APPEND"
    export DEB_LDFLAGS_MAINT_APPEND="-Wl,-z,ibt -Wl,-z,shstk"
fi
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
# The PostgreSQL extension's glue is C.
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
CMAKE_BUILD_TYPE=Release build_project \
    -DBUILD_TESTING=OFF \
    -DVALIDADOR_POSTGRES=ON \
    -DVALIDADOR_PYTHON=ON \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_C_FLAGS="$cflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"

stage="$BUILD_DIR/stage"
rm -rf "$stage"
cmake --install "$BUILD_DIR" --prefix "$stage" >/dev/null
log "Validating the desktop entry and the metainfo"
desktop-file-validate "$stage"/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/share/metainfo/*.metainfo.xml

log "Making the Debian packages"
rm -f "$BUILD_DIR"/*.deb
(cd "$BUILD_DIR" && cpack -G DEB)
for deb in "$BUILD_DIR"/*.deb; do
    log "$(basename "$deb")"
    dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Recommends\|Section\):/  \1:/p'
done

log "lintian --pedantic"
lintian --pedantic --display-info --fail-on error "$BUILD_DIR"/*.deb

log "hardening-check on the packaged programs"
unpacked="$BUILD_DIR/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$BUILD_DIR"/validador_*.deb "$unpacked"
hardening-check "$unpacked/usr/bin/validador" "$unpacked"/usr/libexec/validador/validador-janela
rm -rf "$unpacked"
dpkg-deb -x "$BUILD_DIR"/postgresql-*-validador_*.deb "$unpacked"
hardening-check "$unpacked"/usr/lib/postgresql/*/lib/validador.so

log "The extension's package holds its scripts, its messages' catalogue and its manual"
contents="$(dpkg-deb -c "$BUILD_DIR"/postgresql-*-validador_*.deb)"
for file in validador.control validador--1.0.sql validador--1.0--1.1.sql \
    en/LC_MESSAGES/validador-15.mo doc/postgresql-15-validador/database.md.gz; do
    if ! grep -q "/$file\$" <<<"$contents"; then
        log "Missing from the extension's package: $file"
        exit 1
    fi
done

log "hardening-check on the C library and the Python module"
rm -rf "$unpacked"
for deb in libvalidador1 python3-validador; do
    dpkg-deb -x "$BUILD_DIR/${deb}_"*.deb "$unpacked"
done
hardening-check "$unpacked"/usr/lib/*/libvalidador.so.1 "$unpacked"/usr/lib/python3/dist-packages/validador/_validador.*.so

log "The packaged C library's names and the Python package, as unpacked"
nm -D --defined-only "$unpacked"/usr/lib/*/libvalidador.so.1
PYTHONPATH="$unpacked/usr/lib/python3/dist-packages" /usr/bin/python3 -c \
    'import validador; print(validador.__file__, validador.verificar("123.456.789-09"))'
rm -rf "$unpacked"
