# SPDX-License-Identifier: MIT
# The library exports exactly the functions its header declares, and no
# others: on ELF, every dynamic symbol defined is one of them in the version
# node VALIDADOR_1 (nm -D), and the Debian symbols file lists them all; on
# Windows, every name of the DLL's export table (objdump -p). Then, on ELF,
# abidiff against the baseline kept in the tree (library/abi/baseline.sh
# writes it): any difference fails. Called by CTest:
#   cmake -DLIBRARY=<file> -DHEADER=<validador.h> -DNM=<nm> -DOBJDUMP=<objdump>
#         [-DSYMBOLS=<libvalidador1.symbols>] [-DABIDIFF=<abidiff> -DBASELINE=<.abi>]
#         -P check.cmake

file(STRINGS ${HEADER} declarations REGEX "^VALIDADOR_API ")
set(declared "")
foreach(line IN LISTS declarations)
    if(line MATCHES "(validador_[a-z0-9_]+)\\(")
        list(APPEND declared ${CMAKE_MATCH_1})
    endif()
endforeach()
list(SORT declared)

execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
set(exported "")
if(headers MATCHES "pei-x86-64")
    # The export table's name list: "[ordinal] name" lines after "[Ordinal/Name Pointer] Table".
    string(REGEX MATCH "Ordinal/Name Pointer\\] Table[^\n]*\n(([^\n]+\n)*)" table "${headers}")
    string(REGEX MATCHALL "\\[ *[0-9]+\\] [A-Za-z_][A-Za-z0-9_@]*" entries "${CMAKE_MATCH_1}")
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${entry}")
        list(APPEND exported ${name})
    endforeach()
    set(format "the DLL's export table")
else()
    execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols
        COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" symbols "${symbols}")
    foreach(line IN LISTS symbols)
        if(line STREQUAL "")
            continue()
        endif()
        if(line MATCHES " A VALIDADOR_1$")
            continue()
        endif()
        if(NOT line MATCHES " T ([A-Za-z0-9_]+)@@VALIDADOR_1$")
            message(FATAL_ERROR "nm -D shows a symbol that is no function of the header's in VALIDADOR_1: ${line}")
        endif()
        list(APPEND exported ${CMAKE_MATCH_1})
    endforeach()
    set(format "nm -D")
endif()
list(SORT exported)
string(REPLACE ";" " " shown "${exported}")
message(STATUS "${format}: ${shown}")
if(NOT exported STREQUAL declared)
    message(FATAL_ERROR "${format} shows other names than the header declares:\n"
        "  exported: ${exported}\n  declared: ${declared}")
endif()

if(DEFINED SYMBOLS)
    file(STRINGS ${SYMBOLS} lines REGEX "^ validador_")
    set(listed "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^ (validador_[a-z0-9_]+)@VALIDADOR_1 ")
            list(APPEND listed ${CMAKE_MATCH_1})
        endif()
    endforeach()
    list(SORT listed)
    if(NOT listed STREQUAL declared)
        message(FATAL_ERROR "${SYMBOLS} lists other names than the header declares:\n"
            "  listed: ${listed}\n  declared: ${declared}")
    endif()
endif()

if(NOT DEFINED ABIDIFF)
    return()
endif()
execute_process(COMMAND ${ABIDIFF} ${BASELINE} ${LIBRARY}
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
message(STATUS "abidiff ${BASELINE} ${LIBRARY}: status ${status}\n${report}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The ABI is not the baseline's (abidiff's status ${status}: 4 a change, "
        "12 one that breaks callers). A change meant for a release: library/abi/baseline.sh")
endif()
