# SPDX-License-Identifier: MIT
# Read by cpack before it makes the packages (CPACK_PROJECT_CONFIG_FILE).

if(CPACK_GENERATOR STREQUAL "DEB")
    # Each package's description begins with a synopsis of its own; CPack
    # would put the project's summary in front of both.
    unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
    # The files' times in the packages: SOURCE_DATE_EPOCH when the caller
    # sets it, the release date otherwise, never the time of the build.
    if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
        set(ENV{SOURCE_DATE_EPOCH} ${CPACK_VALIDADOR_RELEASE_EPOCH})
    endif()
endif()
