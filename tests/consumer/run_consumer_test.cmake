# SPDX-License-Identifier: MIT
# Installs the component into a fresh prefix, builds the consumer project
# against that prefix alone, and runs it. Called by CTest with:
#   -DPROJECT_BINARY_DIR -DCONSUMER_SOURCE_DIR -DWORK_DIR -DCXX_COMPILER
#   -DGENERATOR -DBUILD_TYPE -DEXTRA_LINKER_FLAGS

function(run)
    execute_process(COMMAND ${ARGV} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGV}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${prefix}
    --component Development --config ${BUILD_TYPE})
run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_LINKER_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --config ${BUILD_TYPE})
find_program(consumer consumer PATHS ${WORK_DIR}/build ${WORK_DIR}/build/${BUILD_TYPE}
    NO_DEFAULT_PATH REQUIRED)
run(${consumer})
