# SPDX-License-Identifier: MIT
# Run at install time (from windows-deploy.cmake): copies into
# ${CMAKE_INSTALL_PREFIX}/${DLL_DESTINATION} every DLL that the program and
# its plugins load, found in DLL_FOLDERS, together with the DLLs those load.
#
# file(GET_RUNTIME_DEPENDENCIES) names Windows DLLs in lower case, so on a
# Linux machine, whose file names have case, it cannot find Qt6Core.dll and
# the like itself; they are looked up here by name whatever its case, and
# their own dependencies looked at in turn.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${OBJDUMP}")

foreach(folder IN LISTS DLL_FOLDERS)
    file(GLOB candidates "${folder}/*.dll")
    foreach(candidate IN LISTS candidates)
        get_filename_component(name "${candidate}" NAME)
        string(TOLOWER "${name}" name)
        if(NOT DEFINED dll_${name})
            set(dll_${name} "${candidate}")
        endif()
    endforeach()
endforeach()

# Written for the old policies an install script runs with: no IN_LIST.
set(libraries "")
set(found_names "")
set(found_more TRUE)
while(found_more)
    file(GET_RUNTIME_DEPENDENCIES
        EXECUTABLES ${PROGRAM}
        MODULES ${PLUGINS}
        LIBRARIES ${libraries}
        DIRECTORIES ${DLL_FOLDERS}
        PRE_EXCLUDE_REGEXES "^(api|ext)-ms-"
        RESOLVED_DEPENDENCIES_VAR resolved
        UNRESOLVED_DEPENDENCIES_VAR unresolved
    )
    set(found_more FALSE)
    foreach(name IN LISTS unresolved)
        string(TOLOWER "${name}" name)
        list(FIND found_names "${name}" known)
        if(DEFINED dll_${name} AND known EQUAL -1)
            list(APPEND found_names "${name}")
            list(APPEND libraries "${dll_${name}}")
            set(found_more TRUE)
        endif()
    endforeach()
endwhile()

# What is still unresolved is Windows' own (kernel32.dll, user32.dll, ...).
foreach(name IN LISTS unresolved)
    string(TOLOWER "${name}" name)
    list(FIND found_names "${name}" known)
    if(known EQUAL -1 AND name MATCHES "^(qt6|libgcc|libstdc|libwinpthread)")
        message(FATAL_ERROR "${name} is needed but is in none of: ${DLL_FOLDERS}")
    endif()
endforeach()
file(INSTALL ${resolved} ${libraries} DESTINATION "${CMAKE_INSTALL_PREFIX}/${DLL_DESTINATION}")
