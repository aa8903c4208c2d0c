# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# The checks that scripts/windows.sh runs on the Windows packages, under
# Wine: the ZIP and the debug archive, the installer's refusals, a silent
# install with its registry entries, files, signatures and resources, and a
# silent uninstall that leaves nothing behind. Sourced by windows.sh, with
# its variables (WINEPREFIX, WINE_HOME, INSTALLER, ZIP, VERSION...) set.

PROGRAM_FILES='C:\Program Files\Validador'
INSTALLED="$WINEPREFIX/drive_c/Program Files/Validador"
START_MENU="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Validador"
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Validador'
APP_PATHS_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\validador.exe'
VENDOR_KEY='HKLM\Software\The Validador developers'
# The binaries that are the project's own: signed. The compiler's runtime
# DLLs are stripped only.
SIGNED_BINARIES=(
    bin/validador.exe bin/validador.com bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll
    bin/platforms/qwindows.dll bin/styles/qwindowsvistastyle.dll
)
RUNTIME_DLLS=(bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll)
COPYRIGHT="$(sed -n 's/^Copyright (c) /Copyright © /p' "$ROOT_DIR/LICENSE" | head -n1)"
# The installed folder, at most (Qt's compiled-in prefix may stay in its DLLs).
MAX_INSTALLED_BYTES=35000000

fail() {
    log "$*"
    exit 1
}

# Runs a command (wine and a Windows program) and gives its exit status,
# which set -e would otherwise act on, once every Windows program has ended.
status_of() {
    local status=0
    "$@" >&2 || status=$?
    wineserver -w
    echo "$status"
}

# The values of a registry key in one view (32 or 64), one "name|type|data"
# a line, sorted; nothing when the key is not there.
registry_values() {
    wine reg query "$1" /reg:"$2" 2>/dev/null | tr -d '\r' |
        sed -n 's/^    \(.*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1|\2|\3/p' | LC_ALL=C sort
}

registry_has() {
    wine reg query "$1" /reg:"$2" >/dev/null 2>&1
}

verify_signatures() {
    local ca="${VALIDADOR_SIGN_CA:-$VALIDADOR_SIGN_CERT}" file
    for file in "$@"; do
        if ! osslsigncode verify -CAfile "$ca" -in "$file" >"$WINE_HOME/verify.log" 2>&1; then
            cat "$WINE_HOME/verify.log" >&2
            fail "Not signed as it must be: $file"
        fi
    done
}

has_debug_sections() {
    "$MINGW-objdump" -h "$1" | grep -q ' \.debug_'
}

check_zip() {
    local unpacked="$WINE_HOME/zip" debug="$WINE_HOME/debug-zip" top file
    mkdir -p "$unpacked" "$debug"
    (cd "$unpacked" && cmake -E tar xf "$ZIP")
    (cd "$debug" && cmake -E tar xf "$DEBUG_ZIP")
    top="$unpacked/validador-$VERSION-win64"

    # Which file is which, for Notepad: UTF-8 with its mark, CRLF only.
    local readme="$top/LEIA-ME.txt"
    [ -f "$readme" ] || fail "The ZIP has no LEIA-ME.txt in its top folder"
    [ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        fail "LEIA-ME.txt does not start with a UTF-8 mark"
    [ "$(tr -cd '\n' <"$readme" | wc -c)" -gt 0 ] &&
        [ "$(grep -c $'\r$' "$readme")" -eq "$(tr -cd '\n' <"$readme" | wc -c)" ] &&
        [ "$(tr -cd '\r' <"$readme" | wc -c)" -eq "$(tr -cd '\n' <"$readme" | wc -c)" ] ||
        fail "LEIA-ME.txt has line ends other than CRLF"
    grep -q 'validador\.com' "$readme" && grep -q 'validador\.exe' "$readme" ||
        fail "LEIA-ME.txt does not tell validador.exe and validador.com apart"

    for file in "${SIGNED_BINARIES[@]}" "${RUNTIME_DLLS[@]}"; do
        [ -f "$top/$file" ] || fail "The ZIP has no $file"
        ! has_debug_sections "$top/$file" || fail "$file in the ZIP is not stripped"
        [ -f "$debug/validador-$VERSION-win64-debug/$file" ] ||
            fail "The debug archive has no $file"
    done
    has_debug_sections "$debug/validador-$VERSION-win64-debug/bin/validador.exe" ||
        fail "validador.exe in the debug archive has no debug information"
    verify_signatures "${SIGNED_BINARIES[@]/#/$top/}"
    for file in "${RUNTIME_DLLS[@]}"; do
        ! osslsigncode verify -in "$top/$file" >/dev/null 2>&1 ||
            fail "$file, the compiler's, is signed"
    done
    /usr/bin/python3 "$ROOT_DIR/scripts/windows-resources.py" "$VERSION" "$COPYRIGHT" \
        "program:$top/bin/validador.exe:Validador de CPF e CNPJ" \
        "program:$top/bin/validador.com:Validador de CPF e CNPJ (console)"
}

check_refusal_on_32_bit() {
    (
        export WINEPREFIX="$WINE_HOME/prefix32" WINEARCH=win32
        wine wineboot --init
        wineserver -w
        wine winecfg /v win10
        status="$(status_of wine "$(windows_path "$INSTALLER")" /S)"
        [ "$status" = 2 ] || fail "On 32-bit Windows the installer exited with $status, not 2"
        [ ! -e "$WINEPREFIX/drive_c/Program Files/Validador" ] ||
            fail "On 32-bit Windows the installer installed files"
        ! registry_has "$UNINSTALL_KEY" 32 || fail "On 32-bit Windows the installer wrote its entry"
        wineserver -k
    )
}

check_refusal_on_windows_7() {
    local status
    wine winecfg /v win7
    status="$(status_of wine "$(windows_path "$INSTALLER")" /S)"
    [ "$status" = 2 ] || fail "On Windows 7 the installer exited with $status, not 2"
    [ ! -e "$INSTALLED" ] || fail "On Windows 7 the installer installed files"
    ! registry_has "$UNINSTALL_KEY" 64 && ! registry_has "$UNINSTALL_KEY" 32 ||
        fail "On Windows 7 the installer wrote its entry"
    wine winecfg /v win10
}

# A copy as an installer made from CPack's own template puts it there, its
# entry in the 32-bit view: the same files, stock options, nothing stripped.
install_stock_template_copy() {
    local out="$WINE_HOME/stock-template"
    (cd "$BUILD_DIR" && cpack -C "${CMAKE_BUILD_TYPE:-RelWithDebInfo}" -G NSIS -B "$out" \
        -D CPACK_MODULE_PATH= -D CPACK_PRE_BUILD_SCRIPTS= -D CPACK_NSIS_COMPRESSOR=zlib \
        -D CPACK_PACKAGE_FILE_NAME=validador-stock-template) >/dev/null
    local status
    status="$(status_of wine "$(windows_path "$out/validador-stock-template.exe")" /S)"
    [ "$status" = 0 ] || fail "The stock template's installer exited with $status"
    registry_has "$UNINSTALL_KEY" 32 || fail "The stock template's copy has no 32-bit entry"
}

check_install() {
    local status file
    verify_signatures "$INSTALLER"
    /usr/bin/python3 "$ROOT_DIR/scripts/windows-resources.py" "$VERSION" "$COPYRIGHT" \
        "installer:$INSTALLER:Instalação e desinstalação do Validador de CPF e CNPJ"

    # As a Brazilian user's Windows runs it, in Portuguese.
    status="$(status_of env LC_ALL=pt_BR.UTF-8 wine "$(windows_path "$INSTALLER")" /S)"
    [ "$status" = 0 ] || fail "The installer exited with $status"
    for file in "${SIGNED_BINARIES[@]}" "${RUNTIME_DLLS[@]}" LEIA-ME.txt Uninstall.exe; do
        [ -f "$INSTALLED/$file" ] || fail "The installer left out $file"
    done
    local size
    size="$(du -sb "$INSTALLED" | cut -f1)"
    log "Installed: $size bytes in $PROGRAM_FILES"
    [ "$size" -le "$MAX_INSTALLED_BYTES" ] ||
        fail "The installed folder holds $size bytes, more than $MAX_INSTALLED_BYTES"
    # The installed program runs from its own folder, with what it carries.
    [ "$(wine "$PROGRAM_FILES\\bin\\validador.com" --version </dev/null | tr -d '\r')" = \
        "validador $VERSION" ] || fail "The installed validador.com does not run"

    # The entry that Settings lists, once, in the 64-bit view.
    local entry size_kib
    entry="$(registry_values "$UNINSTALL_KEY" 64)"
    wine reg query "$UNINSTALL_KEY" /reg:64 | tr -d '\r' >&2
    diff -u <(sed 's/^EstimatedSize|REG_DWORD|.*/EstimatedSize|REG_DWORD|(size)/' <<<"$entry") - <<EOF_ENTRY ||
DisplayIcon|REG_SZ|$PROGRAM_FILES\\bin\\validador.exe,0
DisplayName|REG_SZ|Validador
DisplayVersion|REG_SZ|$VERSION
EstimatedSize|REG_DWORD|(size)
InstallLocation|REG_SZ|$PROGRAM_FILES
NoModify|REG_DWORD|0x1
NoRepair|REG_DWORD|0x1
Publisher|REG_SZ|The Validador developers
QuietUninstallString|REG_SZ|"$PROGRAM_FILES\\Uninstall.exe" /S
StartMenu|REG_SZ|Validador
UninstallString|REG_SZ|"$PROGRAM_FILES\\Uninstall.exe"
EOF_ENTRY
        fail "The uninstall entry is not as it must be"
    size_kib=$((0x$(sed -n 's/^EstimatedSize|REG_DWORD|0x//p' <<<"$entry")))
    # NSIS counts each file in whole KiB, rounded down.
    [ "$size_kib" -le $((size / 1024)) ] && [ "$size_kib" -ge $((size / 1024 * 99 / 100)) ] ||
        fail "EstimatedSize is $size_kib KiB for $size bytes"
    wine reg query "$APP_PATHS_KEY" /reg:64 | tr -d '\r' >&2
    diff -u <(registry_values "$APP_PATHS_KEY" 64) - <<EOF_APP_PATHS ||
(Default)|REG_SZ|$PROGRAM_FILES\\bin\\validador.exe
Path|REG_SZ|$PROGRAM_FILES\\bin
EOF_APP_PATHS
        fail "The App Paths entry is not as it must be"
    wine reg query "$VENDOR_KEY\\Validador" /reg:64 | tr -d '\r' >&2
    [ "$(sed -n 's/^(Default)|REG_SZ|//p' <<<"$(registry_values "$VENDOR_KEY\\Validador" 64)")" = \
        "$PROGRAM_FILES" ] || fail "$VENDOR_KEY\\Validador does not name the folder"
    ! registry_has "$UNINSTALL_KEY" 32 || fail "The older copy's 32-bit entry is still there"
    ! registry_has "$VENDOR_KEY" 32 || fail "The older copy's 32-bit key is still there"

    # The older copy's own entries went with it.
    [ "$(ls "$START_MENU")" = "Desinstalar o Validador.lnk"$'\n'"Validador.lnk" ] ||
        fail "The Start-menu entries are not as they must be: $(ls "$START_MENU")"
    verify_signatures "${SIGNED_BINARIES[@]/#/$INSTALLED/}" "$INSTALLED/Uninstall.exe"
    /usr/bin/python3 "$ROOT_DIR/scripts/windows-resources.py" "$VERSION" "$COPYRIGHT" \
        "program:$INSTALLED/bin/validador.exe:Validador de CPF e CNPJ" \
        "program:$INSTALLED/bin/validador.com:Validador de CPF e CNPJ (console)" \
        "installer:$INSTALLED/Uninstall.exe:Instalação e desinstalação do Validador de CPF e CNPJ"
}

# In English this time: the entries are found whatever the language they
# were named in.
check_uninstall() {
    local status key view
    status="$(status_of wine "$PROGRAM_FILES\\Uninstall.exe" /S)"
    [ "$status" = 0 ] || fail "The uninstaller exited with $status"
    if [ -e "$INSTALLED" ]; then
        log "The uninstaller left behind:"
        find "$INSTALLED" >&2
        exit 1
    fi
    [ ! -e "$START_MENU" ] || fail "The uninstaller left the Start-menu folder"
    for key in "$UNINSTALL_KEY" "$APP_PATHS_KEY" "$VENDOR_KEY"; do
        for view in 64 32; do
            ! registry_has "$key" "$view" || fail "The uninstaller left $key ($view-bit view)"
        done
    done
}
