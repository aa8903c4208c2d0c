# SPDX-License-Identifier: MIT
# Run by cpack on the files it has staged for the packages, before it packs
# them (CPACK_PRE_BUILD_SCRIPTS): what debhelper's dh_strip and dh_compress
# would do. Programs and libraries lose their symbols and the compiler's
# .comment and .note sections; manual pages, changelogs and the documents
# of more than 4 KiB that dh_compress would compress are compressed with
# gzip -9n, which stores no name or time.

function(run)
    execute_process(COMMAND ${ARGV} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(strip ${CPACK_VALIDADOR_STRIP})
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK ${file})
        continue()
    endif()
    if(file MATCHES "/share/man/.*[^z]$" OR file MATCHES "/share/doc/[^/]+/(changelog|database\\.md)$")
        run(gzip -9nf ${file})
    elseif(file MATCHES "\\.a$")
        run(${strip} --strip-debug --remove-section=.comment --remove-section=.note
            --enable-deterministic-archives ${file})
    else()
        file(READ ${file} magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            run(${strip} --strip-unneeded --remove-section=.comment --remove-section=.note ${file})
        endif()
    endif()
endforeach()
