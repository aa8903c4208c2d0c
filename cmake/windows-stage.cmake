# SPDX-License-Identifier: MIT
# Run by cpack on the files it has staged for the installer and for the ZIP,
# before it packs them (CPACK_PRE_BUILD_SCRIPTS). Every Windows binary (the
# program, its console twin, Qt's DLLs and plugins, the compiler's runtime)
# loses its symbols and debug information, and then is signed when a
# certificate is given (cmake/windows-sign.cmake), except the compiler's
# runtime. The ZIP's staging first leaves the unstripped binaries, in the
# same folders, in the debug archive beside the packages.

include(${CMAKE_CURRENT_LIST_DIR}/windows-sign.cmake)

function(run)
    execute_process(COMMAND ${ARGV} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(binaries "")
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
    "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
    file(READ "${CPACK_TEMPORARY_DIRECTORY}/${file}" magic LIMIT 2 HEX)
    if(magic STREQUAL "4d5a")
        list(APPEND binaries "${file}")
    endif()
endforeach()
list(SORT binaries)

if(CPACK_GENERATOR STREQUAL "ZIP")
    get_filename_component(debug_root "${CPACK_VALIDADOR_DEBUG_ARCHIVE}" NAME_WLE)
    set(debug_stage "${CPACK_TOPLEVEL_DIRECTORY}/debug")
    file(REMOVE_RECURSE "${debug_stage}")
    foreach(file IN LISTS binaries)
        get_filename_component(folder "${debug_stage}/${debug_root}/${file}" DIRECTORY)
        file(COPY "${CPACK_TEMPORARY_DIRECTORY}/${file}" DESTINATION "${folder}")
    endforeach()
    file(REMOVE "${CPACK_VALIDADOR_DEBUG_ARCHIVE}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E tar cf "${CPACK_VALIDADOR_DEBUG_ARCHIVE}" --format=zip "${debug_root}"
        WORKING_DIRECTORY "${debug_stage}"
        COMMAND_ERROR_IS_FATAL ANY
    )
    file(REMOVE_RECURSE "${debug_stage}")
endif()

foreach(file IN LISTS binaries)
    set(path "${CPACK_TEMPORARY_DIRECTORY}/${file}")
    run(${CPACK_VALIDADOR_STRIP} --strip-unneeded "${path}")
    get_filename_component(name "${file}" NAME)
    string(TOLOWER "${name}" name)
    list(FIND CPACK_VALIDADOR_NOT_SIGNED "${name}" foreign)
    if(foreign EQUAL -1)
        validador_sign("${path}")
    endif()
endforeach()
