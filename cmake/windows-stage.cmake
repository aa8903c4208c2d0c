# SPDX-License-Identifier: MIT
# Run by cpack on the files it has staged for each package, before it packs
# them (CPACK_PRE_BUILD_SCRIPTS). Every Windows binary (the programs, Qt's
# DLLs and plugins, the compiler's runtime) loses its symbols and debug
# information, and then is signed when a certificate is given
# (cmake/windows-sign.cmake). That is done once for all the packages: the
# first staging keeps each result in CPACK_VALIDADOR_SIGNED_FILES, under the
# SHA-256 of the file it came from, and every other staging takes those very
# bytes, so that the installer and the ZIP carry the same files, signatures
# and all. The ZIP's staging first leaves the unstripped binaries, in the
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

# A signature names its certificate: files signed with another one (or with
# none) are kept apart.
string(SHA256 signer "$ENV{VALIDADOR_SIGN_CERT}")
set(signed_files "${CPACK_VALIDADOR_SIGNED_FILES}/${signer}")
file(MAKE_DIRECTORY "${signed_files}")
foreach(file IN LISTS binaries)
    set(path "${CPACK_TEMPORARY_DIRECTORY}/${file}")
    file(SHA256 "${path}" source)
    set(kept "${signed_files}/${source}")
    if(NOT EXISTS "${kept}")
        run(${CPACK_VALIDADOR_STRIP} --strip-unneeded "${path}")
        validador_sign("${path}")
        file(COPY_FILE "${path}" "${kept}.partial")
        file(RENAME "${kept}.partial" "${kept}")
    endif()
    file(COPY_FILE "${kept}" "${path}")
endforeach()
