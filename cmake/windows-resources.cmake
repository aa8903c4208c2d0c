# SPDX-License-Identifier: MIT
# validador_windows_resources(<target> DESCRIPTION <text> FILE_NAME <name>
#                             [ICON <file>])
#
# Gives a Windows program of the project its resources: the icon that
# Explorer and the taskbar show, its version as Explorer shows it in the
# file's properties (Brazilian Portuguese), and its application manifest.
# FILE_NAME is the file's own name, validador.exe or validador.com, which the
# version names as its original and internal name.
#
# The manifest asks for no elevation, for Common Controls 6 and for long
# paths, and declares Windows 10 and 11. It says nothing of DPI awareness or
# of a code page: Qt sets the awareness itself at run time, and would warn
# that its call failed where a manifest had already set it.

set(validador_resources_dir ${CMAKE_CURRENT_LIST_DIR})

function(validador_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;FILE_NAME;ICON" "")
    if(NOT arg_DESCRIPTION OR NOT arg_FILE_NAME)
        message(FATAL_ERROR "validador_windows_resources(${target}): DESCRIPTION and FILE_NAME are needed")
    endif()
    if(NOT arg_ICON)
        set(arg_ICON ${PROJECT_SOURCE_DIR}/app/icons/validador.ico)
    endif()

    # The copyright line is the licence's own, with its sign.
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright " LIMIT_COUNT 1)
    string(REPLACE "(c)" "©" copyright "${copyright}")
    set(version_numbers "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    set(version_dotted "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
    set(description "${arg_DESCRIPTION}")
    set(file_name "${arg_FILE_NAME}")
    set(icon "${arg_ICON}")
    # Each program an identity of its own in its manifest: the window
    # program's, and the console's.
    if(arg_FILE_NAME MATCHES "\\.com$")
        set(manifest_identity br.validador.Validador.Console)
    else()
        set(manifest_identity br.validador.Validador)
    endif()

    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
    set(manifest ${out}/${arg_FILE_NAME}.manifest)
    configure_file(${validador_resources_dir}/windows.manifest.in ${manifest} @ONLY)
    configure_file(${validador_resources_dir}/windows-resources.rc.in ${out}/resources.rc @ONLY)
    target_sources(${target} PRIVATE ${out}/resources.rc)
    # The resource compiler reads these files; a change to one of them must
    # compile the resources again.
    set_property(SOURCE ${out}/resources.rc APPEND PROPERTY OBJECT_DEPENDS ${manifest} ${icon})
endfunction()
