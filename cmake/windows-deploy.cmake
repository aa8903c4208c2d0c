# SPDX-License-Identifier: MIT
# The program for Windows: its resources, and the install rules of the
# `Windows` component, a folder that runs on its own: the program, the Qt
# DLLs and plugins it loads, the compiler's runtime DLLs and their licences.
# Qt 6.4's deployment support needs windeployqt, which a qtbase-only Qt does
# not have, so the DLLs are found from the binaries at install time.

validador_windows_resources(validador
    DESCRIPTION "Validador de CPF e CNPJ"
    FILE_NAME validador.exe
)

set(windows_bin bin)
install(TARGETS validador RUNTIME DESTINATION ${windows_bin} COMPONENT Windows)

# Nothing links the plugins: Qt loads them from beside the program.
set(windows_plugins
    Qt6::QWindowsIntegrationPlugin platforms
    Qt6::QWindowsVistaStylePlugin styles
)
set(plugin_files "")
while(windows_plugins)
    list(POP_FRONT windows_plugins plugin folder)
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${windows_bin}/${folder} COMPONENT Windows)
    string(APPEND plugin_files " \"$<TARGET_FILE:${plugin}>\"")
endwhile()

# Where the DLLs come from: Qt's own folder and the compiler's runtime.
set(dll_folders "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${runtime_path}")
        get_filename_component(runtime_folder "${runtime_path}" DIRECTORY)
        list(APPEND dll_folders "${runtime_folder}")
    endif()
endforeach()
list(REMOVE_DUPLICATES dll_folders)

install(CODE "
    set(PROGRAM \"$<TARGET_FILE:validador>\")
    set(PLUGINS ${plugin_files})
    set(DLL_FOLDERS \"${dll_folders}\")
    set(DLL_DESTINATION ${windows_bin})
    set(OBJDUMP \"${CMAKE_OBJDUMP}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/windows-runtime-dlls.cmake\")
" COMPONENT Windows)

# Which file is which, in the folder's top (and so in the ZIP's): UTF-8
# with its mark and CRLF line ends, as Notepad and every Windows editor read it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/LEIA-ME.txt.in ${CMAKE_CURRENT_BINARY_DIR}/LEIA-ME.txt
    @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LEIA-ME.txt DESTINATION . COMPONENT Windows)

# Licences of everything the folder holds.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME Validador.txt
    COMPONENT Windows)
file(GLOB qt_licenses "${QT6_INSTALL_PREFIX}/licenses/*.txt")
install(FILES ${qt_licenses} DESTINATION licenses/Qt COMPONENT Windows)
# Debian's MinGW-w64 keeps the licences of the GCC runtime and of winpthreads
# in its copyright files.
foreach(runtime_package gcc-mingw-w64-base mingw-w64-common)
    set(copyright /usr/share/doc/${runtime_package}/copyright)
    if(EXISTS ${copyright})
        install(FILES ${copyright} DESTINATION licenses RENAME ${runtime_package}.txt
            COMPONENT Windows)
    endif()
endforeach()
