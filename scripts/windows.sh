#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds, tests and packages the program for 64-bit Windows from a Debian
# machine: Qt for Windows from Debian's own qt6-base sources (built once and
# cached), the project cross-built with MinGW-w64, every suite run under Wine
# on the real windows platform, then an NSIS installer and a ZIP, signed, and
# checked under Wine (scripts/windows-package-checks.sh).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

BUILD_DIR="${WINDOWS_BUILD_DIR:-$ROOT_DIR/build-windows}"
JOBS="$(nproc 2>/dev/null || echo 2)"
MINGW=x86_64-w64-mingw32
# A suite that hangs under Wine fails after this many seconds instead of
# holding up CI.
SUITE_TIMEOUT=300

# The cross compiler and what builds Qt from its source package; Wine, with
# its own Tahoma (the face the window is drawn for), an X server for it to
# draw on, and NSIS for the installer; osslsigncode and OpenSSL to sign the
# binaries, pefile to read their resources back, and wixl (msitools) for
# the MSI package.
WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix ninja-build dpkg-dev patch
    wine wine64 wine32:i386 fonts-wine xvfb xauth nsis
    osslsigncode openssl python3 python3-pefile wixl
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif [ -t 0 ]; then
        sudo "$@"
    else
        sudo -n "$@"
    fi
}

# NSIS installers are 32-bit programs, so Wine needs its 32-bit half, which
# comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    log "Adding the i386 architecture for Wine's 32-bit half"
    as_root dpkg --add-architecture i386
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${APT_WAIT[@]}" update -q
fi
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

# --- Qt for Windows --------------------------------------------------------

QT_DEBIAN_VERSION="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
MINGW_VERSION="$($MINGW-g++-posix -dumpfullversion)"
# Only what the program and its tests need. The Debian tarball has no wintab
# sources, so tablet events are off; OpenGL stays on, since the Windows
# platform plugin does not build without it (it is loaded at run time).
QT_CONFIGURE_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_opengl=ON
    -DFEATURE_windows=ON
    -DFEATURE_style_windowsvista=ON
)
TOOLCHAIN_FILE="$ROOT_DIR/cmake/mingw-w64-x86_64.cmake"
QT_PATCHES=("$ROOT_DIR"/cmake/qtbase-*.patch)
CACHE_ROOT="${XDG_CACHE_HOME:-$HOME/.cache}/validador"
QT_KEY="$(printf '%s\n' "$QT_DEBIAN_VERSION" "$MINGW_VERSION" "${QT_CONFIGURE_OPTIONS[@]}" |
    cat - "$TOOLCHAIN_FILE" "${QT_PATCHES[@]}" | sha256sum | cut -c1-16)"
QT_PREFIX="$CACHE_ROOT/qt-$QT_DEBIAN_VERSION-mingw-$MINGW_VERSION-$QT_KEY"

# The machine's own apt sources, as deb-src entries in a private list, so
# that fetching the source package changes nothing of the system's.
write_source_list() {
    local out="$1" file
    : >"$out"
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # deb822 stanzas: keep those that carry binary packages, as deb-src.
        awk '
            /^[[:space:]]*$/ { if (keep) print stanza "\n"; stanza = ""; keep = 0; next }
            /^#/ { next }
            /^Types:/ { keep = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); $0 = "Types: deb-src" }
            /^Enabled:[[:space:]]*no/ { keep = 0 }
            { stanza = stanza (stanza == "" ? "" : "\n") $0 }
            END { if (keep) print stanza "\n" }
        ' "$file" >>"$out"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        # One-line entries: "deb [options] URI suite components".
        sed -n 's/^[[:space:]]*deb[[:space:]]\+/Types: deb-src\nURIs: /p' "$file" |
            awk '/^Types:/ { print; next }
                 { sub(/^URIs: \[[^]]*\][[:space:]]*/, "URIs: "); n = split($0, f, /[[:space:]]+/)
                   print f[1] " " f[2]; print "Suites: " f[3]; c = "Components:"
                   for (i = 4; i <= n; i++) c = c " " f[i]; print c; print "" }' >>"$out"
    done
    grep -q '^Types: deb-src' "$out"
}

fetch_qt_source() {
    local work="$1" apt_dir="$1/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
    if ! write_source_list "$apt_dir/sources.list.d/deb-src.sources"; then
        log "Found no apt source to derive a deb-src entry from."
        exit 1
    fi
    local apt_options=(
        -o Dir::Etc::SourceList=/dev/null
        -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
        -o Dir::State::Lists="$apt_dir/lists"
        -o Dir::Cache="$apt_dir/cache"
        -o APT::Sandbox::User="$(id -un)"
    )
    log "Fetching the qt6-base $QT_DEBIAN_VERSION source package"
    apt-get "${apt_options[@]}" -q update
    (cd "$work" && apt-get "${apt_options[@]}" -q source "qt6-base=$QT_DEBIAN_VERSION")
}

build_qt() {
    local work
    work="$(mktemp -d "$CACHE_ROOT/qt-build.XXXXXX")"
    fetch_qt_source "$work"
    local source_dir
    source_dir="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
    local qt_patch
    for qt_patch in "${QT_PATCHES[@]}"; do
        log "Applying $(basename "$qt_patch")"
        patch -d "$source_dir" -p1 --forward <"$qt_patch"
    done

    # The cached Qt refers to the toolchain file it was built with, so it
    # gets a copy of its own: it must not depend on the clone that built it.
    local staging="$QT_PREFIX.partial"
    rm -rf "$staging"
    mkdir -p "$staging"
    cp "$TOOLCHAIN_FILE" "$QT_PREFIX.toolchain.cmake"

    log "Configuring qtbase for $MINGW"
    cmake -S "$source_dir" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX.toolchain.cmake" \
        -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${QT_CONFIGURE_OPTIONS[@]}"
    log "Building qtbase with $JOBS jobs"
    cmake --build "$work/build" --parallel "$JOBS"
    DESTDIR="$work/install" cmake --install "$work/build"
    cp -a "$work/install$QT_PREFIX/." "$staging/"
    mkdir -p "$staging/licenses"
    cp "$source_dir"/LICENSES/*.txt "$staging/licenses/"
    rm -rf "$QT_PREFIX"
    mv "$staging" "$QT_PREFIX"
    rm -rf "$work"
}

mkdir -p "$CACHE_ROOT"
if [ -x "$QT_PREFIX/bin/qt-cmake" ]; then
    log "Using the cached Qt for Windows in $QT_PREFIX"
else
    build_qt
fi

# --- The project, cross-built ----------------------------------------------

# A build folder configured with another Qt for Windows starts afresh.
if [ -f "$BUILD_DIR/CMakeCache.txt" ] &&
    ! grep -q "^CMAKE_TOOLCHAIN_FILE:[A-Z]*=$QT_PREFIX/" "$BUILD_DIR/CMakeCache.txt"; then
    rm -rf "$BUILD_DIR/CMakeCache.txt" "$BUILD_DIR/CMakeFiles"
fi
log "Configuring the Windows build in $BUILD_DIR"
"$QT_PREFIX/bin/qt-cmake" -S "$ROOT_DIR" -B "$BUILD_DIR" -G Ninja \
    -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
    -DVALIDADOR_DEVELOPER=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT_DIR/scripts/wine-start.sh"
log "Building"
cmake --build "$BUILD_DIR" --parallel "$JOBS"

# The same bytes from the same sources: the programs linked again must not
# differ (no time stamp from the clock in their headers).
log "Linking the programs again, for the same bytes"
programs=("$BUILD_DIR/bin/validador.exe" "$BUILD_DIR/bin/validador.com")
first_build="$(sha256sum "${programs[@]}")"
rm -f "${programs[@]}"
cmake --build "$BUILD_DIR" --target validador validador_console >/dev/null
[ "$(sha256sum "${programs[@]}")" = "$first_build" ] || {
    log "Linked again, the programs differ:"
    printf '%s\n' "$first_build" >&2
    sha256sum "${programs[@]}" >&2
    exit 1
}
/usr/bin/python3 - "${programs[@]}" <<'EOF_STAMP'
import sys
import pefile
for path in sys.argv[1:]:
    stamp = pefile.PE(path, fast_load=True).FILE_HEADER.TimeDateStamp
    if stamp != 0:
        sys.exit("%s: its header has the time stamp %d" % (path, stamp))
EOF_STAMP

# --- Wine, headless --------------------------------------------------------

# A prefix of its own for every run, and an X server for Wine to draw on.
WINE_HOME="$(mktemp -d "${TMPDIR:-/tmp}/validador-wine.XXXXXX")"
export WINEPREFIX="$WINE_HOME/prefix" WINEARCH=win64 WINEDEBUG=-all
# Never stop to offer to install Mono or Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="
XVFB_PID=

stop_wine() {
    local prefix
    for prefix in "$WINE_HOME"/prefix*; do
        [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WINE_HOME"
}
trap stop_wine EXIT

# Wine's first program is started only once the server answers an X client.
start_xvfb 100

log "Making a fresh Wine prefix on display $DISPLAY"
wine wineboot --init
wineserver -w
# A new prefix says it is Windows 7; the program is for Windows 10 and later.
wine winecfg /v win10
# Wine's own desktop window manages the windows, activation and focus as
# Windows does. On a bare X server Wine leaves that to a window manager that
# is not there: every window it hides waits two seconds for one to answer,
# and the suites crawl or stall.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f
# Wine drops every QT_ variable of the Unix environment, so the prefix's own
# environment tells Qt Test to log to the standard output rather than to the
# debugger's channel (there is no console under Wine).
wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f
# Windows comes with Tahoma, the face the window is drawn for, and Marlett,
# which draws the title bar's buttons; a new prefix here has no fonts of its
# own, so it gets Wine's stand-ins for those of Windows.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
wineserver -w

# The DLLs the tests load: Qt's and the compiler's runtime, as Windows paths.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
wine_path="$(windows_path "$QT_PREFIX/bin")"
for dll in libstdc++-6.dll libwinpthread-1.dll; do
    wine_path+=";$(windows_path "$(dirname "$(realpath "$($MINGW-g++-posix -print-file-name=$dll)")")")"
done
export WINEPATH="$wine_path"

log "Running the tests under Wine"
# One server for all the suites, rather than one started for each. The
# first Wine program starts the services that every other needs, and they
# keep its output open: started here, they hold no pipe that CTest reads.
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1
VALIDADOR_EXPECTED_DPI=96 ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout "$SUITE_TIMEOUT"
wineserver -k

# The window's outer rectangle again at 150 %, where Windows' invisible
# borders are wider and Qt's logical pixels are not whole device pixels.
log "The window's place at 144 DPI"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f
wineserver -k
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1
VALIDADOR_EXPECTED_DPI=144 ctest --test-dir "$BUILD_DIR" --output-on-failure \
    --timeout "$SUITE_TIMEOUT" -R '^tst_windowrect$'
wineserver -k
unset WINEPATH

# --- The packages ----------------------------------------------------------

# The binaries are signed when VALIDADOR_SIGN_CERT and VALIDADOR_SIGN_KEY
# name a certificate and its key (and VALIDADOR_SIGN_PASS_FILE a file with
# the key's password). Otherwise a certificate made for this run signs them,
# trusted nowhere, so that the signing is tested all the same.
if [ -z "${VALIDADOR_SIGN_CERT:-}" ]; then
    log "Signing with a throwaway certificate (VALIDADOR_SIGN_CERT is not set)"
    sign_dir="$WINE_HOME/signing"
    mkdir -m 700 "$sign_dir"
    openssl rand -hex 32 >"$sign_dir/password"
    openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -subj "/CN=Validador test signing" \
        -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
        -keyout "$sign_dir/key.pem" -out "$sign_dir/certificate.pem" \
        -passout "file:$sign_dir/password" 2>/dev/null
    export VALIDADOR_SIGN_CERT="$sign_dir/certificate.pem" VALIDADOR_SIGN_KEY="$sign_dir/key.pem"
    export VALIDADOR_SIGN_PASS_FILE="$sign_dir/password"
else
    log "Signing with $VALIDADOR_SIGN_CERT"
    # cpack runs in the build folder.
    for variable in VALIDADOR_SIGN_CERT VALIDADOR_SIGN_KEY VALIDADOR_SIGN_PASS_FILE VALIDADOR_SIGN_CA; do
        if [ -n "${!variable:-}" ]; then
            export "$variable=$(realpath "${!variable}")"
        fi
    done
fi

log "Making the installer and the ZIP"
(cd "$BUILD_DIR" && cpack -C "${CMAKE_BUILD_TYPE:-RelWithDebInfo}")
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")"
INSTALLER="$BUILD_DIR/validador-$VERSION-win64.exe"
ZIP="$BUILD_DIR/validador-$VERSION-win64.zip"
DEBUG_ZIP="$BUILD_DIR/validador-$VERSION-win64-debug.zip"

source "$ROOT_DIR/scripts/windows-package-checks.sh"

log "Checking the ZIP and the debug archive"
check_zip

log "Refusing 32-bit Windows, in a fresh 32-bit prefix"
check_refusal_on_32_bit

# An installer of an older version, made from the same files, for the
# refusal to go back.
OLDER_VERSION=0.9.0
(cd "$BUILD_DIR" && cpack -C "${CMAKE_BUILD_TYPE:-RelWithDebInfo}" -G NSIS -B "$WINE_HOME/older" \
    -D CPACK_NSIS_COMPRESSOR=zlib -D CPACK_PRE_BUILD_SCRIPTS= \
    -D CPACK_PACKAGE_VERSION=$OLDER_VERSION -D CPACK_VALIDADOR_VERSION4=$OLDER_VERSION.0 \
    -D "CPACK_NSIS_PACKAGE_NAME=Validador $OLDER_VERSION" \
    -D CPACK_PACKAGE_FILE_NAME=validador-$OLDER_VERSION-win64) >/dev/null
OLDER_INSTALLER="$WINE_HOME/older/validador-$OLDER_VERSION-win64.exe"

# The MSI, from the ZIP's very files, and one of the older version for the
# major upgrade.
log "Making the MSI package"
MSI="$BUILD_DIR/validador-$VERSION-win64.msi"
OLDER_MSI="$WINE_HOME/older/validador-$OLDER_VERSION-win64.msi"
for msi_version in "$VERSION" "$OLDER_VERSION"; do
    msi_output="$MSI"
    [ "$msi_version" = "$VERSION" ] || msi_output="$OLDER_MSI"
    cmake -DZIP="$ZIP" -DVERSION="$msi_version" -DOUTPUT="$msi_output" -DSOURCE_DIR="$ROOT_DIR" \
        -DWORK="$WINE_HOME/msi" -P "$ROOT_DIR/cmake/windows-msi.cmake" 2>&1 | grep -v '^$\|GLib-' >&2
    [ -f "$msi_output" ] || exit 1
done

# The installer as users and deployment tools run it, in the prefix of the
# suites: refused on Windows 7; over a copy from an installer of CPack's own
# template (its entry in the 32-bit view, a Start-menu folder as 1.2.0's),
# given up on each page first; then silently, with its entries, files and
# PATH; refusals; a move to another folder; the registered quiet uninstall;
# and a copy for the current user only.
log "Installing and removing the package under Wine"
check_refusal_on_windows_7
install_stock_template_copy
check_cancel_keeps_old_copy
check_install
check_refusals
check_move
check_uninstall
check_per_user
check_msi_package
check_winget_manifest

log "Built $INSTALLER"
log "Built $ZIP"
log "Built $DEBUG_ZIP"
log "Built $MSI"
log "Built $WINGET_MANIFEST"
