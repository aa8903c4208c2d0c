# SPDX-License-Identifier: MIT
# Builds the consumer programs in a fresh folder, one of three ways, and runs
# them; the component's must show the right box, the C library's the right
# answers, and both their version. Called by
# CTest with -DROUTE=package|pkgconfig|subdirectory and:
#   -DPROJECT_BINARY_DIR -DPROJECT_SOURCE_DIR -DPROJECT_VERSION
#   -DCONSUMER_SOURCE_DIR -DWORK_DIR -DCXX_COMPILER -DGENERATOR -DBUILD_TYPE
#   -DEXTRA_LINKER_FLAGS
#   package       the component installed into a fresh prefix, found with
#                 find_package(ValidadorDOKV)
#   pkgconfig     the same install, compiled by hand with the flags that
#                 pkg-config gives for validador-dokv and validador
#   subdirectory  the project's sources taken in with add_subdirectory,
#                 which must build and install nothing but the component

function(run)
    execute_process(COMMAND ${ARGV} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

function(configure_and_build)
    run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
        -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
        -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
        "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_LINKER_FLAGS}"
        ${ARGV})
    run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --config ${BUILD_TYPE})
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

if(ROUTE STREQUAL "package" OR ROUTE STREQUAL "pkgconfig")
    foreach(component Development Library LibraryDevelopment)
        run(${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${prefix}
            --component ${component} --config ${BUILD_TYPE})
    endforeach()
endif()

if(ROUTE STREQUAL "package")
    configure_and_build(-DCMAKE_PREFIX_PATH=${prefix})
    find_program(consumer consumer PATHS ${WORK_DIR}/build ${WORK_DIR}/build/${BUILD_TYPE}
        NO_DEFAULT_PATH REQUIRED)
    find_program(consumer_c consumer_c PATHS ${WORK_DIR}/build ${WORK_DIR}/build/${BUILD_TYPE}
        NO_DEFAULT_PATH REQUIRED)
elseif(ROUTE STREQUAL "pkgconfig")
    find_program(pkg_config NAMES pkg-config pkgconf REQUIRED)
    file(GLOB_RECURSE pc_file ${prefix}/*/validador-dokv.pc)
    if(NOT pc_file)
        message(FATAL_ERROR "validador-dokv.pc was not installed under ${prefix}")
    endif()
    get_filename_component(pc_dir ${pc_file} DIRECTORY)
    set(ENV{PKG_CONFIG_PATH} ${pc_dir})
    execute_process(COMMAND ${pkg_config} --cflags --libs validador-dokv
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "pkg-config does not know validador-dokv")
    endif()
    message(STATUS "pkg-config --cflags --libs validador-dokv: ${flags}")
    separate_arguments(flags UNIX_COMMAND "${flags}")
    separate_arguments(extra UNIX_COMMAND "${EXTRA_LINKER_FLAGS}")
    file(MAKE_DIRECTORY ${WORK_DIR}/build)
    set(consumer ${WORK_DIR}/build/consumer)
    # -fPIC as Qt requires of code that uses it, which its pkg-config files
    # leave to the user.
    run(${CXX_COMPILER} -std=c++17 -fPIC ${CONSUMER_SOURCE_DIR}/consumer.cpp ${flags} ${extra}
        -o ${consumer})
    # The C library is shared: the program finds it where pkg-config says it
    # was installed.
    execute_process(COMMAND ${pkg_config} --cflags --libs validador
        OUTPUT_VARIABLE c_flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${pkg_config} --variable=libdir validador
        OUTPUT_VARIABLE c_libdir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "pkg-config --cflags --libs validador: ${c_flags}")
    separate_arguments(c_flags UNIX_COMMAND "${c_flags}")
    find_program(c_compiler NAMES cc gcc clang REQUIRED)
    set(consumer_c ${WORK_DIR}/build/consumer_c)
    run(${c_compiler} -std=c99 -Wall -Wextra -Wpedantic -Werror ${CONSUMER_SOURCE_DIR}/consumer.c
        ${c_flags} ${extra} -Wl,-rpath,${c_libdir} -o ${consumer_c})
elseif(ROUTE STREQUAL "subdirectory")
    # The parent's own BUILD_TESTING is on, as CTest's include makes it.
    configure_and_build(-DVALIDADOR_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_TESTING=ON)
    find_program(consumer consumer PATHS ${WORK_DIR}/build ${WORK_DIR}/build/${BUILD_TYPE}
        NO_DEFAULT_PATH REQUIRED)
    find_program(consumer_c consumer_c PATHS ${WORK_DIR}/build ${WORK_DIR}/build/${BUILD_TYPE}
        NO_DEFAULT_PATH REQUIRED)
    run(${CMAKE_COMMAND} --install ${WORK_DIR}/build --prefix ${prefix} --config ${BUILD_TYPE})
    file(GLOB_RECURSE installed ${prefix}/*)
    if(installed)
        message(FATAL_ERROR "add_subdirectory installed into the parent's prefix: ${installed}")
    endif()
else()
    message(FATAL_ERROR "unknown ROUTE '${ROUTE}'")
endif()

# A consumer that cannot find the box waits in it for ever.
execute_process(COMMAND ${consumer} OUTPUT_VARIABLE output RESULT_VARIABLE result TIMEOUT 120)
message(STATUS "${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the consumer got the wrong answer (${result})")
endif()
if(NOT output MATCHES "version: ${PROJECT_VERSION}\n")
    message(FATAL_ERROR "the consumer saw another version than ${PROJECT_VERSION}")
endif()

execute_process(COMMAND ${consumer_c} OUTPUT_VARIABLE output RESULT_VARIABLE result TIMEOUT 120)
message(STATUS "${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the C consumer got a wrong answer (${result})")
endif()
if(NOT output MATCHES "version: ${PROJECT_VERSION}\n")
    message(FATAL_ERROR "the C consumer saw another version than ${PROJECT_VERSION}")
endif()
