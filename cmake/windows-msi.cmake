# SPDX-License-Identifier: MIT
# Makes validador-<version>-win64.msi from the files of the ZIP (the same
# bytes, signed once) with wixl, from cmake/validador.wxs:
#
#   cmake -DZIP=<validador-<version>-win64.zip> -DVERSION=<version>
#         -DOUTPUT=<file.msi> -DSOURCE_DIR=<the project's sources>
#         -DWORK=<an empty folder> -P windows-msi.cmake
#
# The ProductCode is fixed for each version: a name-based UUID (SHA-1) of
# the version in the UpgradeCode's namespace, so that every build of one
# version has it, and a new version has another (a major upgrade).

set(upgrade_code 5E0C9D1B-7A3F-4C62-9B8E-2D4F6A1C3E57)
string(UUID product_code NAMESPACE ${upgrade_code} NAME "validador ${VERSION}" TYPE SHA1 UPPER)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${ZIP}" WORKING_DIRECTORY "${WORK}"
    COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(top "${ZIP}" NAME_WLE)
set(files "${WORK}/${top}")

# One component for each file, with its key path; wixl-heat names them from
# their paths, so that the same file has the same component in every build.
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${files}" "${files}/*")
list(SORT staged)
list(TRANSFORM staged PREPEND "${top}/")
string(REPLACE ";" "\n" listing "${staged}")
file(WRITE "${WORK}/files.txt" "${listing}\n")
execute_process(
    COMMAND wixl-heat --prefix "${top}/" --directory-ref INSTALLDIR --component-group Files
        --var var.SourceDir --win64
    INPUT_FILE "${WORK}/files.txt"
    OUTPUT_FILE "${WORK}/Files.wxs"
    WORKING_DIRECTORY "${WORK}"
    COMMAND_ERROR_IS_FATAL ANY
)
# wixl takes the files by paths relative to the folder it runs in.
file(COPY "${SOURCE_DIR}/app/icons/validador.ico" DESTINATION "${WORK}")
execute_process(
    COMMAND wixl --arch x64 -D Version=${VERSION} -D ProductCode=${product_code}
        -D SourceDir=${top} -D Icon=validador.ico -D Win64=yes
        -o "${OUTPUT}" "${SOURCE_DIR}/cmake/validador.wxs" Files.wxs
    WORKING_DIRECTORY "${WORK}"
    COMMAND_ERROR_IS_FATAL ANY
)
file(WRITE "${OUTPUT}.productcode" "{${product_code}}\n")
message(STATUS "Built ${OUTPUT}, ProductCode {${product_code}}")
