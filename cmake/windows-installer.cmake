# SPDX-License-Identifier: MIT
# The Windows packages, from the `Windows` component alone: `cpack` in the
# build folder makes an NSIS installer validador-<version>-win64.exe and a ZIP
# of the same folder beside it, both with stripped binaries, and
# validador-<version>-win64-debug.zip with the same binaries unstripped.
set(CPACK_PACKAGE_NAME validador)
set(CPACK_PACKAGE_VENDOR "The Validador developers")
# The licence page wraps each paragraph to its width: the text it shows has
# one line for each paragraph, not the 80-column lines of the file.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
string(REGEX REPLACE "([^\n])\n([^\n])" "\\1 \\2" licence_text "${licence_text}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/LICENSE-paragraphs.txt CONTENT "${licence_text}"
    @ONLY NEWLINE_STYLE CRLF)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/LICENSE-paragraphs.txt)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME validador-${PROJECT_VERSION}-win64)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Windows;/")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Validador)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Validador)
# The installer's script: CPack's own, with the changes this package needs.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

# NSIS installers are 32-bit programs; the program is 64-bit and belongs in
# the 64-bit Program Files. Installed for every user of the machine.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The installer's title, pages and branding line name the version; the
# entry in Settings shows it apart.
set(CPACK_NSIS_PACKAGE_NAME "Validador ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME Validador)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/icons/validador.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/icons/validador.ico)
# The icon of the entry in Apps & features.
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\validador.exe,0)

# What the installer's script takes from the project: the program's App
# Paths entry, and the installer's version resource.
set(CPACK_VALIDADOR_PROGRAM validador.exe)
set(CPACK_VALIDADOR_PROGRAM_FOLDER bin)
set(CPACK_VALIDADOR_PROGRAM_PATH bin\\\\validador.exe)
# The folder that goes on the PATH, holding validador.com alone.
set(CPACK_VALIDADOR_COMMAND_FOLDER cmd)
# What the installer carries inside itself and never installs: it edits the
# PATH whatever its length, and tells whether the program is open.
set(CPACK_VALIDADOR_SETUP_HELPER ${PROJECT_BINARY_DIR}/installer/setup-helper.exe)
# The MSI package's, which the installer looks for (they do not coexist).
set(CPACK_VALIDADOR_MSI_UPGRADE_CODE "{5E0C9D1B-7A3F-4C62-9B8E-2D4F6A1C3E57}")
set(CPACK_VALIDADOR_VERSION4 "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(CPACK_VALIDADOR_INSTALLER_DESCRIPTION "Instalação e desinstalação do Validador de CPF e CNPJ")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright " LIMIT_COUNT 1)
string(REPLACE "(c)" "©" CPACK_VALIDADOR_COPYRIGHT "${copyright}")

# Before packing, each package's staged binaries are stripped and signed,
# once for all the packages; the ZIP's staging keeps its unstripped copies
# in the debug archive first.
# makensis signs the installer and the uninstaller through the same script.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows-stage.cmake)
set(CPACK_VALIDADOR_STRIP ${CMAKE_STRIP})
set(CPACK_VALIDADOR_DEBUG_ARCHIVE ${PROJECT_BINARY_DIR}/validador-${PROJECT_VERSION}-win64-debug.zip)
# Where the first staging keeps the stripped and signed binaries for the
# others (cmake/windows-stage.cmake).
set(CPACK_VALIDADOR_SIGNED_FILES ${PROJECT_BINARY_DIR}/signed-binaries)
set(CPACK_VALIDADOR_CMAKE ${CMAKE_COMMAND})
set(CPACK_VALIDADOR_SIGN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows-sign.cmake)
