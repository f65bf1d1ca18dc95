# Runs PROGRAM with ARGS (a ;-list) and fails unless it exits with EXPECTED and prints
# something matching PATTERN. Used by CTest: cmake -DPROGRAM=... -DARGS=... -P ExpectExit.cmake
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 30)
if(NOT status STREQUAL EXPECTED)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} exited with ${status}, not ${EXPECTED}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "${PROGRAM} ${ARGS} printed no match of ${PATTERN}:\n${out}${err}")
endif()
