# SPDX-License-Identifier: MIT
# The Debian packages, made by `cpack -G DEB` in the build folder:
# validador, the program with its menu entry, libvalidador-dokv-dev, the
# component for developers, libvalidador1 and libvalidador-dev, the C
# library, and, when built, the PostgreSQL extension and python3-validador.
# All are native packages (no Debian revision), so each ships its history as
# changelog.gz. Configure with
# CMAKE_INSTALL_PREFIX=/usr so that the library lands in the multiarch folder;
# scripts/package.sh does that and adds Debian's hardening flags.

set(CPACK_PACKAGE_NAME validador)
set(CPACK_PACKAGE_VENDOR "The Validador developers")
set(CPACK_PACKAGE_CONTACT "The Validador developers <developers@validador.invalid>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Development Library LibraryDevelopment)
if(VALIDADOR_BUILD_APP)
    list(APPEND CPACK_COMPONENTS_ALL Runtime)
endif()
if(VALIDADOR_POSTGRES AND TARGET validador_postgres)
    list(APPEND CPACK_COMPONENTS_ALL Postgres)
endif()
if(VALIDADOR_PYTHON)
    list(APPEND CPACK_COMPONENTS_ALL Python)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SOURCE validador)
# Each package's description starts with its own synopsis line.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
"checker of Brazilian CPF and CNPJ numbers
Validador tells whether a Brazilian registry number is valid: a CPF
(individuals, 11 digits) or a CNPJ (companies, 14 characters, numeric or
alphanumeric). Paste the number, with or without punctuation, click
Validar, and a message box gives the answer.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
"CPF and CNPJ check component for Qt programs (development files)
TDOKV, the check component of Validador, as a static library with its
header, a version header, a CMake package and a pkg-config file:
find_package(ValidadorDOKV) and link Validador::DOKV, or use
pkg-config --cflags --libs validador-dokv, to give a Qt window a CPF and
CNPJ check.")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME validador)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION utils)
# The platform plugins are loaded at run time, so no library dependency
# brings them in; without Qt's translations the menus Qt makes stay English.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "qt6-translations-l10n")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvalidador-dokv-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev (>= 6.4)")

# The C library: the shared library alone, with its symbols file (the
# version each function first came in, for dpkg-shlibdeps), its shlibs file
# and the ldconfig trigger; and its development files.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libvalidador1)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
"C library of the rules of Brazilian CPF and CNPJ numbers
The rules of Validador behind one plain C header, for programs in any
language: the answer for a text (bytes or UTF-16), its explanation
(reason, repair, mask form) for a column of CPFs, of CNPJs or of either,
and whole columns at once in Arrow's layout. Pure functions that never
allocate, callable from any thread.")
set(library_control ${PROJECT_BINARY_DIR}/debian/libvalidador1)
file(WRITE ${library_control}/triggers "activate-noawait ldconfig\n")
file(WRITE ${library_control}/shlibs "libvalidador 1 libvalidador1 (>= ${PROJECT_VERSION})\n")
configure_file(${PROJECT_SOURCE_DIR}/library/libvalidador1.symbols ${library_control}/symbols COPYONLY)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
    ${library_control}/shlibs ${library_control}/symbols ${library_control}/triggers)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack writes an ldconfig call into postinst and postrm of every package
# with a library under /usr/lib, and has no switch against it; the trigger
# above is what Debian asks for, and makes the call a redundant one.
file(WRITE ${library_control}/lintian-overrides
    "# CPack's own postinst and postrm call ldconfig; the package has the trigger too.\n"
    "libvalidador1: maintscript-calls-ldconfig [postinst]\n"
    "libvalidador1: maintscript-calls-ldconfig [postrm]\n")
install(FILES ${library_control}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME libvalidador1 COMPONENT Library)

set(CPACK_DEBIAN_LIBRARYDEVELOPMENT_PACKAGE_NAME libvalidador-dev)
set(CPACK_DEBIAN_LIBRARYDEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBRARYDEVELOPMENT_PACKAGE_DEPENDS "libvalidador1 (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_LIBRARYDEVELOPMENT_DESCRIPTION
"C library of the rules of Brazilian CPF and CNPJ numbers (development files)
The header validador.h, the link to libvalidador.so.1, a CMake package
and a pkg-config file: find_package(Validador) and link Validador::C, or
use pkg-config --cflags --libs validador.")

# The Python package, for Debian's Python 3.
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-validador)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
if(VALIDADOR_PYTHON)
    # The module is built for one version's ABI (cpython-311).
    string(REPLACE "." ";" python_version ${VALIDADOR_PYTHON_VERSION})
    list(GET python_version 0 python_major)
    list(GET python_version 1 python_minor)
    math(EXPR python_next "${python_minor} + 1")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
        "python3 (>= ${python_major}.${python_minor}~), python3 (<< ${python_major}.${python_next})")
endif()
set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "python3-numpy, python3-pandas")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-dask, python3-distributed")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
"Python 3 package for the rules of Brazilian CPF and CNPJ numbers
import validador: the answers and explanations of Validador for one text
or for a whole column at once (a list, a NumPy array, a pandas Series,
with a pandas accessor), checked with the GIL released, and the same on
the columns of a Dask DataFrame. The same cleaning columns as the
validador command line's --json and --csv --add.")

# The PostgreSQL extension, named after the server's major version as
# Debian's extension packages are. Configure with CMAKE_INSTALL_PREFIX=/usr:
# its files then land where that server's pg_config says.
set(postgres_package postgresql-${VALIDADOR_POSTGRES_MAJOR}-validador)
set(CPACK_DEBIAN_POSTGRES_PACKAGE_NAME ${postgres_package})
set(CPACK_DEBIAN_POSTGRES_PACKAGE_SECTION database)
set(CPACK_DEBIAN_POSTGRES_PACKAGE_DEPENDS "postgresql-${VALIDADOR_POSTGRES_MAJOR}")
set(CPACK_DEBIAN_POSTGRES_DESCRIPTION
"CPF and CNPJ types for PostgreSQL ${VALIDADOR_POSTGRES_MAJOR}
The PostgreSQL extension of Validador: the types cpf and cnpj, which
take only valid numbers and print them in their masks, with indexes,
casts and binary COPY, and functions that check any text exactly as the
validador command line does (validador_resposta, cpf_valido,
cnpj_valido, validador_explicar). CREATE EXTENSION validador; a
database owner may create it without being a superuser.")

# The release date as a Unix time and as a changelog date. The packages'
# file times are the release date too, unless SOURCE_DATE_EPOCH says
# otherwise (cmake/CPackOptions.cmake).
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)T([0-9]+):([0-9]+):([0-9]+)Z$"
    release_date_parts ${VALIDADOR_RELEASE_DATE})
if(NOT release_date_parts)
    message(FATAL_ERROR "VALIDADOR_RELEASE_DATE is not YYYY-MM-DDTHH:MM:SSZ: ${VALIDADOR_RELEASE_DATE}")
endif()
set(year ${CMAKE_MATCH_1})
set(month ${CMAKE_MATCH_2})
set(day ${CMAKE_MATCH_3})
set(time_of_day "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
# Days since 1970-01-01 of a Gregorian date (H. Hinnant's days_from_civil).
if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1")
math(EXPR day_of_era
    "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR release_epoch "(${era} * 146097 + ${day_of_era} - 719468) * 86400 + ${time_of_day}")
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${release_epoch})
string(TIMESTAMP release_date_rfc2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
set(CPACK_VALIDADOR_RELEASE_EPOCH ${release_epoch})

configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-changelog.in
    ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)

# Debian wants each package's licence and history beside its documentation.
# The changelog is compressed, as Debian's tools do, when the package is made.
set(package_docs ${CMAKE_INSTALL_DATADIR}/doc)
if(VALIDADOR_BUILD_APP)
    install(FILES LICENSE DESTINATION ${package_docs}/validador
        RENAME copyright COMPONENT Runtime)
    install(FILES ${PROJECT_BINARY_DIR}/debian/changelog
        DESTINATION ${package_docs}/validador COMPONENT Runtime)
endif()
if(VALIDADOR_POSTGRES AND TARGET validador_postgres)
    install(FILES LICENSE DESTINATION ${package_docs}/${postgres_package}
        RENAME copyright COMPONENT Postgres)
    install(FILES ${PROJECT_BINARY_DIR}/debian/changelog
        DESTINATION ${package_docs}/${postgres_package} COMPONENT Postgres)
    # The extension's manual.
    install(FILES ${PROJECT_SOURCE_DIR}/docs/database.md
        DESTINATION ${package_docs}/${postgres_package} COMPONENT Postgres)
    # PostgreSQL's own folder for modules is .../lib/postgresql/N/lib.
    file(WRITE ${PROJECT_BINARY_DIR}/debian/${postgres_package}.lintian-overrides
        "${postgres_package}: repeated-path-segment lib [usr/lib/postgresql/${VALIDADOR_POSTGRES_MAJOR}/lib/]\n")
    install(FILES ${PROJECT_BINARY_DIR}/debian/${postgres_package}.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${postgres_package} COMPONENT Postgres)
endif()
set(documented libvalidador-dokv-dev:Development libvalidador1:Library libvalidador-dev:LibraryDevelopment)
if(VALIDADOR_PYTHON)
    list(APPEND documented python3-validador:Python)
endif()
foreach(entry IN LISTS documented)
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 package)
    list(GET entry 1 component)
    install(FILES LICENSE DESTINATION ${package_docs}/${package}
        RENAME copyright COMPONENT ${component})
    install(FILES ${PROJECT_BINARY_DIR}/debian/changelog
        DESTINATION ${package_docs}/${package} COMPONENT ${component})
endforeach()

# Finishing touches on the staged files, as debhelper gives them, and the
# packages' file times.
set(CPACK_VALIDADOR_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStage.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake)
