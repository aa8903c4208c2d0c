# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# The checks that scripts/windows.sh runs on the Windows packages, under
# Wine: the ZIP and the debug archive, the installer's refusals, a silent
# install with its registry entries, files, signatures and resources, and a
# silent uninstall that leaves nothing behind. Sourced by windows.sh, with
# its variables (WINEPREFIX, WINE_HOME, INSTALLER, ZIP, VERSION...) set.

PROGRAM_FILES='C:\Program Files\Validador'
INSTALLED="$WINEPREFIX/drive_c/Program Files/Validador"
START_MENU="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
USER_FOLDER='C:\users\'"$(id -un)"'\AppData\Local\Programs\Validador'
USER_INSTALLED="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Validador"
USER_START_MENU="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
MACHINE_ENVIRONMENT='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
WINE_TEMP="$WINEPREFIX/drive_c/users/$(id -un)/Temp"
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Validador'
APP_PATHS_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\validador.exe'
VENDOR_KEY='HKLM\Software\The Validador developers'
# Every binary of the packages is signed, the compiler's runtime DLLs as
# Qt's: an allow-list by publisher then admits the whole folder.
SIGNED_BINARIES=(
    bin/validador.exe bin/validador.com cmd/validador.com bin/Qt6Core.dll bin/Qt6Gui.dll
    bin/Qt6Widgets.dll bin/platforms/qwindows.dll bin/styles/qwindowsvistastyle.dll
    bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll
)
RUNTIME_DLLS=()
COPYRIGHT="$(sed -n 's/^Copyright (c) /Copyright © /p' "$ROOT_DIR/LICENSE" | head -n1)"
# The installed folder, at most (Qt's compiled-in prefix may stay in its DLLs).
MAX_INSTALLED_BYTES=35000000

fail() {
    log "$*"
    exit 1
}

# Runs a command line in cmd, from a batch file as a deployment tool would
# (uninstallers take their _?= unquoted), and gives its status.
run_in_cmd() {
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$WINEPREFIX/drive_c/run.bat"
    status_of wine cmd /c 'C:\run.bat'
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

    for file in "${SIGNED_BINARIES[@]}"; do
        [ -f "$top/$file" ] || fail "The ZIP has no $file"
        ! has_debug_sections "$top/$file" || fail "$file in the ZIP is not stripped"
        [ -f "$debug/validador-$VERSION-win64-debug/$file" ] ||
            fail "The debug archive has no $file"
    done
    has_debug_sections "$debug/validador-$VERSION-win64-debug/bin/validador.exe" ||
        fail "validador.exe in the debug archive has no debug information"
    verify_signatures "${SIGNED_BINARIES[@]/#/$top/}"
    [ "$(ls "$top/cmd")" = validador.com ] || fail "The ZIP's cmd folder holds more than validador.com"
    check_developer_folder "$top/desenvolvimento"
    /usr/bin/python3 "$ROOT_DIR/scripts/windows-resources.py" "$VERSION" "$COPYRIGHT" \
        "program:$top/bin/validador.exe:Validador de CPF e CNPJ" \
        "program:$top/bin/validador.com:Validador de CPF e CNPJ (console)"
}

# The C library for developers: its header, the DLL (signed, exporting the
# header's functions and nothing else), MinGW's import library, the .def
# file for MSVC's lib, the CMake package and the pkg-config file.
check_developer_folder() {
    local dev="$1" file exports declared
    for file in include/validador.h bin/validador.dll lib/libvalidador.dll.a lib/validador.def \
        lib/cmake/Validador/ValidadorConfig.cmake lib/pkgconfig/validador.pc; do
        [ -f "$dev/$file" ] || fail "The developer's folder has no $file"
    done
    verify_signatures "$dev/bin/validador.dll"
    exports="$($MINGW-objdump -p "$dev/bin/validador.dll" |
        sed -n '/Ordinal\/Name Pointer\] Table/,/^$/{/\[ *[0-9]*\] /s/^.*\] //p}' | sort)"
    declared="$(sed -n 's/^VALIDADOR_API .*\(validador_[a-z0-9_]*\)(.*/\1/p' "$dev/include/validador.h" | sort)"
    [ -n "$exports" ] && [ "$exports" = "$declared" ] ||
        fail "validador.dll exports other names than its header declares: $exports"
    # It needs only Windows' own DLLs: the compiler's runtime is inside it.
    local others
    others="$($MINGW-objdump -p "$dev/bin/validador.dll" | sed -n 's/^[[:space:]]*DLL Name: //p' |
        grep -viE '^(kernel32|msvcrt|ucrtbase)\.dll$|^api-ms-win-' || true)"
    [ -z "$others" ] || fail "validador.dll needs DLLs that Windows does not have: $others"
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
# entry in the 32-bit view: the same files, stock options, nothing stripped,
# a Start-menu folder with the program's shortcut; and the folder that 1.2.0
# left, "Validador", with "Validador" and "Desinstalar o Validador".
install_stock_template_copy() {
    local out="$WINE_HOME/stock-template"
    (cd "$BUILD_DIR" && cpack -C "${CMAKE_BUILD_TYPE:-RelWithDebInfo}" -G NSIS -B "$out" \
        -D CPACK_MODULE_PATH= -D CPACK_PRE_BUILD_SCRIPTS= -D CPACK_NSIS_COMPRESSOR=zlib \
        -D "CPACK_PACKAGE_EXECUTABLES=validador;Validador" \
        -D CPACK_RESOURCE_FILE_LICENSE="$ROOT_DIR/LICENSE" \
        -D CPACK_PACKAGE_FILE_NAME=validador-stock-template) >/dev/null
    local status
    status="$(status_of wine "$(windows_path "$out/validador-stock-template.exe")" /S)"
    [ "$status" = 0 ] || fail "The stock template's installer exited with $status"
    registry_has "$UNINSTALL_KEY" 32 || fail "The stock template's copy has no 32-bit entry"
    mkdir -p "$START_MENU/Validador"
    cp "$START_MENU/Validador $VERSION/Validador.lnk" "$START_MENU/Validador/Validador.lnk"
    cp "$START_MENU/Validador $VERSION/Validador.lnk" "$START_MENU/Validador/Desinstalar o Validador.lnk"
}

# The copy of the stock template, whole: its files, its entry, its folder.
check_stock_copy_whole() {
    [ -f "$INSTALLED/bin/validador.exe" ] && [ -f "$INSTALLED/Uninstall.exe" ] ||
        fail "$1: the installed copy lost its files"
    registry_has "$UNINSTALL_KEY" 32 || fail "$1: the installed copy lost its entry"
    registry_has "$APP_PATHS_KEY" 32 || registry_has "$APP_PATHS_KEY" 64 ||
        [ -f "$START_MENU/Validador/Validador.lnk" ] || fail "$1: the installed copy lost its shortcut"
    [ "$(wine "$PROGRAM_FILES\\bin\\validador.com" --version </dev/null | tr -d '\r')" = \
        "validador $VERSION" ] || fail "$1: the installed copy does not run"
}

# Opened and given up on each page before the copying: the installed copy
# stays as it was. (NSIS has no Cancel while it copies.)
check_cancel_keeps_old_copy() {
    local pages status
    for pages in 0 1 2; do
        status="$(status_of wine "$(windows_path "$BUILD_DIR/tests/wizard-closer.exe")" "$pages" \
            "$(windows_path "$INSTALLER")")"
        [ "$status" = 1 ] || fail "Cancelled after $pages pages, the installer exited with $status"
        check_stock_copy_whole "Cancelled after $pages pages"
        log "Cancelled after $pages pages: the installed copy is whole"
    done
}

# The uninstall entry, as a "name|type|data" list, the size and date aside.
expected_entry() {
    local folder="$1"
    cat <<EOF_ENTRY
DisplayIcon|REG_SZ|$folder\\bin\\validador.exe,0
DisplayName|REG_SZ|Validador
DisplayVersion|REG_SZ|$VERSION
EstimatedSize|REG_DWORD|(size)
InstallDate|REG_SZ|(date)
InstallLocation|REG_SZ|$folder
NoModify|REG_DWORD|0x1
NoRepair|REG_DWORD|0x1
Publisher|REG_SZ|The Validador developers
QuietUninstallString|REG_SZ|"$folder\\Uninstall.exe" /S _?=$folder
UninstallString|REG_SZ|"$folder\\Uninstall.exe" _?=$folder
EOF_ENTRY
}

check_entry() {
    local key="$1" view="$2" folder="$3" files="$4" entry size size_kib
    entry="$(registry_values "$key" "$view")"
    diff -u <(sed -e 's/^EstimatedSize|REG_DWORD|.*/EstimatedSize|REG_DWORD|(size)/' \
        -e 's/^InstallDate|REG_SZ|[0-9]\{8\}$/InstallDate|REG_SZ|(date)/' <<<"$entry") \
        <(expected_entry "$folder") || fail "The uninstall entry is not as it must be"
    size="$(du -sb "$files" | cut -f1)"
    size_kib=$((0x$(sed -n 's/^EstimatedSize|REG_DWORD|0x//p' <<<"$entry")))
    # NSIS counts each file in whole KiB, rounded down.
    [ "$size_kib" -le $((size / 1024)) ] && [ "$size_kib" -ge $((size / 1024 * 99 / 100)) ] ||
        fail "EstimatedSize is $size_kib KiB for $size bytes"
}

path_of() {
    wine reg query "$1" /v Path 2>/dev/null | tr -d '\r' |
        sed -n 's/^    Path    REG_[A-Z_]*    //p'
}

path_type_of() {
    wine reg query "$1" /v Path 2>/dev/null | tr -d '\r' |
        sed -n 's/^    Path    \(REG_[A-Z_]*\)    .*/\1/p'
}

# A PATH of 5,000 characters, Wine's own entries first, then entries with
# variables and others: what must come back whole.
long_path() {
    local path="%SystemRoot%\\system32;%SystemRoot%;%SystemRoot%\\system32\\wbem;%USERPROFILE%\\bin"
    local i=0
    while [ "${#path}" -lt 5000 ]; do
        path+=";C:\\Ferramentas\\Pacote $i\\bin"
        i=$((i + 1))
    done
    printf '%s' "${path:0:5000}"
}

check_install() {
    local status file
    verify_signatures "$INSTALLER"
    /usr/bin/python3 "$ROOT_DIR/scripts/windows-resources.py" "$VERSION" "$COPYRIGHT" \
        "installer:$INSTALLER:Instalação e desinstalação do Validador de CPF e CNPJ"

    # As a Brazilian user's Windows runs it, in Portuguese, with its log.
    MACHINE_PATH="$(path_of "$MACHINE_ENVIRONMENT")"
    status="$(status_of env LC_ALL=pt_BR.UTF-8 wine "$(windows_path "$INSTALLER")" /S \
        '/LOG=C:\instalacao.log')"
    [ "$status" = 0 ] || fail "The installer exited with $status"
    iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/instalacao.log" | tr -d '\r' >&2
    grep -q 'Acrescentado ao PATH' <(iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/instalacao.log") ||
        fail "The log does not tell of the PATH"
    # The same version again repairs: a file lost comes back.
    rm "$INSTALLED/bin/Qt6Core.dll"
    status="$(status_of wine "$(windows_path "$INSTALLER")" /S)"
    [ "$status" = 0 ] || fail "The repair exited with $status"
    for file in "${SIGNED_BINARIES[@]}" LEIA-ME.txt Uninstall.exe; do
        [ -f "$INSTALLED/$file" ] || fail "The installer left out $file"
    done
    [ "$(ls "$INSTALLED/cmd")" = validador.com ] || fail "The cmd folder holds more than validador.com"
    # The very files of the ZIP, signatures and all: one set for allow-lists.
    diff -u <(cd "$WINE_HOME/zip/validador-$VERSION-win64" && find . -type f | LC_ALL=C sort | xargs -d '\n' sha256sum) \
        <(cd "$INSTALLED" && find . -type f ! -name Uninstall.exe | LC_ALL=C sort | xargs -d '\n' sha256sum) ||
        fail "The installer's files are not the ZIP's"
    log "validador.exe, the same in the ZIP and the installer: $(sha256sum <"$INSTALLED/bin/validador.exe" | cut -c1-64)"
    local size
    size="$(du -sb "$INSTALLED" | cut -f1)"
    log "Installed: $size bytes in $PROGRAM_FILES"
    [ "$size" -le "$MAX_INSTALLED_BYTES" ] ||
        fail "The installed folder holds $size bytes, more than $MAX_INSTALLED_BYTES"
    # The installed program runs from its own folder, with what it carries.
    [ "$(wine "$PROGRAM_FILES\\bin\\validador.com" --version </dev/null | tr -d '\r')" = \
        "validador $VERSION" ] || fail "The installed validador.com does not run"
    # A new cmd finds the command on the PATH.
    wine cmd /c 'validador --check 123.456.789-09' </dev/null | tr -d '\r' >"$WINE_HOME/check.txt"
    cat "$WINE_HOME/check.txt" >&2
    grep -q '123.456.789-09' "$WINE_HOME/check.txt" || fail "A new cmd does not find validador"

    # The entry that Settings lists, once, in the 64-bit view.
    wine reg query "$UNINSTALL_KEY" /reg:64 | tr -d '\r' >&2
    check_entry "$UNINSTALL_KEY" 64 "$PROGRAM_FILES" "$INSTALLED"
    wine reg query "$APP_PATHS_KEY" /reg:64 | tr -d '\r' >&2
    diff -u <(registry_values "$APP_PATHS_KEY" 64) - <<EOF_APP_PATHS ||
(Default)|REG_SZ|$PROGRAM_FILES\\bin\\validador.exe
Path|REG_SZ|$PROGRAM_FILES\\bin
EOF_APP_PATHS
        fail "The App Paths entry is not as it must be"
    [ "$(sed -n 's/^(Default)|REG_SZ|//p' <<<"$(registry_values "$VENDOR_KEY\\Validador" 64)")" = \
        "$PROGRAM_FILES" ] || fail "$VENDOR_KEY\\Validador does not name the folder"
    ! registry_has "$UNINSTALL_KEY" 32 || fail "The older copy's 32-bit entry is still there"
    ! registry_has "$VENDOR_KEY" 32 || fail "The older copy's 32-bit key is still there"
    [ "$(path_of "$MACHINE_ENVIRONMENT")" = "$MACHINE_PATH;$PROGRAM_FILES\\cmd" ] ||
        fail "The machine's PATH is not the old one and the cmd folder: $(path_of "$MACHINE_ENVIRONMENT")"

    # One shortcut, no folder: the older copy's folder went with it.
    [ -z "$(find "$START_MENU" -mindepth 1 -maxdepth 1 -type d -name 'Validador*')" ] ||
        fail "The older copies' Start-menu folders are still there: $(ls "$START_MENU")"
    [ -f "$START_MENU/Validador.lnk" ] || fail "There is no Start-menu shortcut"
    verify_signatures "${SIGNED_BINARIES[@]/#/$INSTALLED/}" "$INSTALLED/Uninstall.exe"
    /usr/bin/python3 "$ROOT_DIR/scripts/windows-resources.py" "$VERSION" "$COPYRIGHT" \
        "program:$INSTALLED/bin/validador.exe:Validador de CPF e CNPJ" \
        "program:$INSTALLED/bin/validador.com:Validador de CPF e CNPJ (console)" \
        "installer:$INSTALLED/Uninstall.exe:Instalação e desinstalação do Validador de CPF e CNPJ"
}

# Refusals that leave the installed copy whole: an older version over it,
# and any version while the program is open.
check_refusals() {
    local status
    status="$(status_of wine "$(windows_path "$OLDER_INSTALLER")" /S)"
    [ "$status" = 3 ] || fail "An older installer over this version exited with $status, not 3"
    [ "$(sed -n 's/^DisplayVersion|REG_SZ|//p' <<<"$(registry_values "$UNINSTALL_KEY" 64)")" = \
        "$VERSION" ] || fail "An older installer changed the entry"

    # The window program, open: the installer waits, or (silent) says so.
    wine "$PROGRAM_FILES\\bin\\validador.exe" </dev/null >/dev/null 2>&1 &
    local window=$! i
    for i in $(seq 100); do
        wine "$(windows_path "$BUILD_DIR/installer/setup-helper.exe")" running \
            "$PROGRAM_FILES\\bin" </dev/null >/dev/null 2>&1 && sleep 0.2 || break
    done
    status="$(wine "$(windows_path "$INSTALLER")" /S </dev/null >/dev/null 2>&1; echo $?)"
    [ "$status" = 4 ] || fail "With the program open, the installer exited with $status, not 4"
    printf '@"%s\\Uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$PROGRAM_FILES" \
        "$PROGRAM_FILES" >"$WINEPREFIX/drive_c/run.bat"
    status="$(wine cmd /c 'C:\run.bat' </dev/null >/dev/null 2>&1; echo $?)"
    [ "$status" = 4 ] || fail "With the program open, the uninstaller exited with $status, not 4"
    # Wine's taskkill leaves it running: the whole prefix's programs end.
    wineserver -k
    wait "$window" || true
    check_entry "$UNINSTALL_KEY" 64 "$PROGRAM_FILES" "$INSTALLED"
    [ -f "$INSTALLED/bin/validador.exe" ] || fail "A refused install lost files"
}

# /D= to another folder moves the install; the old folder's files go, with
# its uninstaller. Then an uninstaller in a folder that the registry does
# not name (a copy left anywhere) removes its own files only.
check_move() {
    local status orphan="$WINEPREFIX/drive_c/Orfao"
    status="$(status_of wine "$(windows_path "$INSTALLER")" /S '/D=C:\Outro\Lugar')"
    [ "$status" = 0 ] || fail "The move to C:\\Outro\\Lugar exited with $status"
    [ ! -e "$INSTALLED" ] || { find "$INSTALLED" >&2; fail "The move left the old folder"; }
    check_entry "$UNINSTALL_KEY" 64 'C:\Outro\Lugar' "$WINEPREFIX/drive_c/Outro/Lugar"
    [ "$(path_of "$MACHINE_ENVIRONMENT")" = "$MACHINE_PATH;C:\\Outro\\Lugar\\cmd" ] ||
        fail "After the move the PATH is $(path_of "$MACHINE_ENVIRONMENT")"

    mkdir -p "$orphan/bin"
    cp "$WINEPREFIX/drive_c/Outro/Lugar/Uninstall.exe" "$orphan/"
    cp "$WINEPREFIX/drive_c/Outro/Lugar/bin/validador.exe" "$orphan/bin/"
    : >"$orphan/bin/notes.txt"
    status="$(run_in_cmd '"C:\Orfao\Uninstall.exe" /S _?=C:\Orfao')"
    [ "$status" = 0 ] || fail "The uninstaller in C:\\Orfao exited with $status"
    [ "$(find "$orphan" -type f)" = "$orphan/bin/notes.txt" ] ||
        fail "The uninstaller in C:\\Orfao left or took: $(find "$orphan")"
    rm -rf "$orphan"
    check_entry "$UNINSTALL_KEY" 64 'C:\Outro\Lugar' "$WINEPREFIX/drive_c/Outro/Lugar"
    registry_has "$APP_PATHS_KEY" 64 || fail "The uninstaller in C:\\Orfao took App Paths"
    [ -f "$START_MENU/Validador.lnk" ] || fail "The uninstaller in C:\\Orfao took the shortcut"
    [ "$(path_of "$MACHINE_ENVIRONMENT")" = "$MACHINE_PATH;C:\\Outro\\Lugar\\cmd" ] ||
        fail "The uninstaller in C:\\Orfao changed the PATH"
    log "Moved to C:\\Outro\\Lugar; an uninstaller elsewhere left it whole"
}

# The registered QuietUninstallString, as a deployment tool runs it: when it
# returns, the program's files and entries are gone; then the uninstaller
# and its folders, up to the C:\Outro that the install made; nothing in
# %TEMP%; the PATH as it was before the install, whole.
check_uninstall() {
    local quiet key view temp_before
    # What the suites left in %TEMP% is theirs: only what the uninstall adds counts.
    temp_before="$(ls -A "$WINE_TEMP" 2>/dev/null)"
    quiet="$(sed -n 's/^QuietUninstallString|REG_SZ|//p' <<<"$(registry_values "$UNINSTALL_KEY" 64)")"
    printf '@echo off\r\n%s\r\necho status %%errorlevel%%\r\nif exist C:\\Outro\\Lugar\\bin\\validador.exe echo still there\r\nreg query "HKLM\\%s" >nul 2>nul\r\nif not errorlevel 1 echo entry still there\r\n' \
        "$quiet" 'Software\Microsoft\Windows\CurrentVersion\Uninstall\Validador' \
        >"$WINEPREFIX/drive_c/desinstalar.bat"
    # The batch's own status is its last test's: only what it says counts.
    { wine cmd /c 'C:\desinstalar.bat' </dev/null || true; } | tr -d '\r' >"$WINE_HOME/uninstall.txt"
    wineserver -w
    cat "$WINE_HOME/uninstall.txt" >&2
    [ "$(cat "$WINE_HOME/uninstall.txt")" = "status 0" ] ||
        fail "The quiet uninstall returned before it was done, or failed"
    [ ! -e "$WINEPREFIX/drive_c/Outro" ] || { find "$WINEPREFIX/drive_c/Outro" >&2; fail "The uninstaller left C:\\Outro"; }
    [ "$(ls -A "$WINE_TEMP" 2>/dev/null)" = "$temp_before" ] ||
        fail "The uninstaller left in %TEMP%: $(comm -13 <(echo "$temp_before") <(ls -A "$WINE_TEMP"))"
    [ ! -e "$START_MENU/Validador.lnk" ] || fail "The uninstaller left the shortcut"
    for key in "$UNINSTALL_KEY" "$APP_PATHS_KEY" "$VENDOR_KEY"; do
        for view in 64 32; do
            ! registry_has "$key" "$view" || fail "The uninstaller left $key ($view-bit view)"
        done
    done
    [ "$(path_of "$MACHINE_ENVIRONMENT")" = "$MACHINE_PATH" ] ||
        fail "The uninstaller did not give the PATH back as it was"
    [ "$(path_type_of "$MACHINE_ENVIRONMENT")" = REG_EXPAND_SZ ] || fail "The PATH is no longer REG_EXPAND_SZ"
}

# For the current user only, as a user with no administrator's rights
# would: nothing in HKLM or Program Files; the user's PATH of 5,000
# characters comes back whole; a copy for every user is then refused.
check_per_user() {
    local status user_path key
    user_path="$(long_path)"
    wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$user_path" /f >/dev/null
    status="$(status_of wine "$(windows_path "$INSTALLER")" /S /CurrentUser)"
    [ "$status" = 0 ] || fail "The per-user install exited with $status"
    [ -f "$USER_INSTALLED/bin/validador.exe" ] && [ -f "$USER_INSTALLED/cmd/validador.com" ] ||
        fail "The per-user install left out files"
    check_entry "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Validador" 64 \
        "$USER_FOLDER" "$USER_INSTALLED"
    [ -f "$USER_START_MENU/Validador.lnk" ] || fail "The per-user install has no shortcut"
    [ ! -e "$INSTALLED" ] || fail "The per-user install wrote into Program Files"
    for key in "$UNINSTALL_KEY" "$APP_PATHS_KEY" "$VENDOR_KEY"; do
        ! registry_has "$key" 64 || fail "The per-user install wrote $key"
    done
    [ "$(path_of "$MACHINE_ENVIRONMENT")" = "$MACHINE_PATH" ] || fail "The per-user install changed the machine's PATH"
    [ "$(path_of 'HKCU\Environment')" = "$user_path;$USER_FOLDER\\cmd" ] ||
        fail "The user's PATH is not the 5,000 characters and the cmd folder"
    [ "$(path_type_of 'HKCU\Environment')" = REG_EXPAND_SZ ] || fail "The user's PATH is no longer REG_EXPAND_SZ"

    status="$(status_of wine "$(windows_path "$INSTALLER")" /S /AllUsers)"
    [ "$status" = 5 ] || fail "For every user over a per-user copy, the installer exited with $status, not 5"
    [ ! -e "$INSTALLED" ] || fail "The refused install wrote into Program Files"

    status="$(run_in_cmd "\"$USER_FOLDER\\Uninstall.exe\" /S _?=$USER_FOLDER")"
    [ "$status" = 0 ] || fail "The per-user uninstall exited with $status"
    [ ! -e "$USER_INSTALLED" ] || fail "The per-user uninstall left its folder"
    [ "$(path_of 'HKCU\Environment')" = "$user_path" ] || fail "The user's PATH did not come back whole"
    ! registry_has "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Validador" 64 ||
        fail "The per-user uninstall left its entry"
    log "Per-user: HKLM and Program Files untouched, the 5,000-character PATH whole"
}

# The MSI package, as an administrator deploys it: refused over the NSIS
# installer's copy; a silent install of the older build, its files (the
# ZIP's, byte for byte), entries in the 64-bit view and shortcut; a major
# upgrade to this version (the older one's entry gone); this version
# refusing the older one over it; the NSIS installer refusing to install
# over it; then a clean removal by its ProductCode. A shell under Wine sees
# msiexec's status modulo 256: 1603 is 67.
msi_entry_key() {
    echo "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$(cat "$1.productcode")"
}

check_msi_package() {
    local status files key older_key
    key="$(msi_entry_key "$MSI")"
    older_key="$(msi_entry_key "$OLDER_MSI")"

    status="$(status_of wine "$(windows_path "$INSTALLER")" /S)"
    [ "$status" = 0 ] || fail "The NSIS install before the MSI exited with $status"
    status="$(status_of wine msiexec /i "$(windows_path "$MSI")" /qn)"
    [ "$status" = 67 ] || fail "The MSI over the NSIS copy exited with $status, not 1603"
    status="$(run_in_cmd "\"$PROGRAM_FILES\\Uninstall.exe\" /S _?=$PROGRAM_FILES")"
    [ "$status" = 0 ] && [ ! -e "$INSTALLED" ] || fail "The NSIS copy did not go before the MSI"

    status="$(status_of wine msiexec /i "$(windows_path "$OLDER_MSI")" /qn)"
    [ "$status" = 0 ] || fail "msiexec /i of the older MSI exited with $status"
    [ "$(sed -n 's/^DisplayVersion|REG_SZ|//p' <<<"$(registry_values "$older_key" 64)")" = \
        "$OLDER_VERSION" ] || fail "The older MSI has no entry in the 64-bit view"

    status="$(status_of wine msiexec /i "$(windows_path "$MSI")" /qn '/l*v' 'C:\msi.log')"
    [ "$status" = 0 ] || fail "The major upgrade exited with $status"
    log "The MSI's entries, after the major upgrade from $OLDER_VERSION:"
    wine reg query "$key" /reg:64 | tr -d '\r' | grep -E 'DisplayName|DisplayVersion|NoModify|Publisher|UninstallString' >&2
    wine reg query "$APP_PATHS_KEY" /reg:64 | tr -d '\r' >&2
    ! registry_has "$older_key" 64 || fail "The major upgrade left the older version's entry"
    [ "$(sed -n 's/^DisplayVersion|REG_SZ|//p' <<<"$(registry_values "$key" 64)")" = "$VERSION" ] ||
        fail "The MSI's entry does not name $VERSION"
    [ "$(sed -n 's/^NoModify|REG_DWORD|//p' <<<"$(registry_values "$key" 64)")" = 0x1 ] ||
        fail "The MSI's entry offers to modify it"
    diff -u <(registry_values "$APP_PATHS_KEY" 64) - <<EOF_APP_PATHS ||
(Default)|REG_SZ|$PROGRAM_FILES\\bin\\validador.exe
Path|REG_SZ|$PROGRAM_FILES\\bin
EOF_APP_PATHS
        fail "The MSI's App Paths entry is not as it must be"
    diff -u <(cd "$WINE_HOME/zip/validador-$VERSION-win64" && find . -type f | LC_ALL=C sort | xargs -d '\n' sha256sum) \
        <(cd "$INSTALLED" && find . -type f | LC_ALL=C sort | xargs -d '\n' sha256sum) ||
        fail "The MSI's files are not the ZIP's"
    log "validador.exe, the same in the ZIP, the installer and the MSI: $(sha256sum <"$INSTALLED/bin/validador.exe" | cut -c1-64)"
    # Wine's msiexec puts a machine-wide shortcut in the user's Programs.
    [ -f "$START_MENU/Validador.lnk" ] || [ -f "$USER_START_MENU/Validador.lnk" ] ||
        fail "The MSI made no Start-menu shortcut"

    status="$(status_of wine msiexec /i "$(windows_path "$OLDER_MSI")" /qn)"
    [ "$status" = 67 ] || fail "The older MSI over this version exited with $status, not 1603"
    status="$(status_of wine "$(windows_path "$INSTALLER")" /S)"
    [ "$status" = 5 ] || fail "The NSIS installer over the MSI's copy exited with $status, not 5"

    status="$(status_of wine msiexec /x "$(cat "$MSI.productcode")" /qn)"
    [ "$status" = 0 ] || fail "msiexec /x exited with $status"
    [ ! -e "$INSTALLED" ] || { find "$INSTALLED" >&2; fail "msiexec /x left files"; }
    ! registry_has "$key" 64 || fail "msiexec /x left its entry"
    ! registry_has "$APP_PATHS_KEY" 64 || fail "msiexec /x left App Paths"
    [ ! -e "$START_MENU/Validador.lnk" ] && [ ! -e "$USER_START_MENU/Validador.lnk" ] ||
        fail "msiexec /x left the shortcut"
    log "msiexec /x $(cat "$MSI.productcode") /qn: nothing left"
}

# The winget manifest, filled in from its template and read back: the
# version, each package's SHA-256 and address, the MSI's ProductCode.
check_winget_manifest() {
    local url="${VALIDADOR_RELEASE_URL:-https://example.invalid/validador/$VERSION}"
    local installer_sha msi_sha product_code
    installer_sha="$(sha256sum <"$INSTALLER" | cut -c1-64 | tr a-f A-F)"
    msi_sha="$(sha256sum <"$MSI" | cut -c1-64 | tr a-f A-F)"
    product_code="$(cat "$MSI.productcode")"
    WINGET_MANIFEST="$BUILD_DIR/Validador.Validador.installer.yaml"
    sed -e "s|@VERSION@|$VERSION|g" -e "s|@RELEASE_URL@|${url%/}|g" \
        -e "s|@INSTALLER_SHA256@|$installer_sha|g" -e "s|@MSI_SHA256@|$msi_sha|g" \
        -e "s|@MSI_PRODUCT_CODE@|$product_code|g" \
        "$ROOT_DIR/cmake/winget/Validador.installer.yaml.in" >"$WINGET_MANIFEST"
    ! grep -n '@[A-Z_0-9]*@' "$WINGET_MANIFEST" || fail "The winget manifest has blanks left"
    [ "$(sed -n 's/^PackageVersion: //p' "$WINGET_MANIFEST")" = "$VERSION" ] ||
        fail "The winget manifest names another version"
    [ "$(sed -n 's/^ *InstallerSha256: //p' "$WINGET_MANIFEST" | sort -u)" = \
        "$(printf '%s\n' "$installer_sha" "$msi_sha" | sort -u)" ] ||
        fail "The winget manifest's SHA-256 are not the packages'"
    [ "$(grep -c "InstallerUrl: ${url%/}/validador-$VERSION-win64\.\(exe\|msi\)$" "$WINGET_MANIFEST")" = 3 ] ||
        fail "The winget manifest's addresses are not the packages'"
    grep -q "ProductCode: '$product_code'" "$WINGET_MANIFEST" ||
        fail "The winget manifest has not the MSI's ProductCode"
    log "winget manifest: $VERSION, installer $installer_sha, MSI $msi_sha"
}
