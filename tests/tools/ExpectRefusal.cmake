# Runs PROGRAM with ARGS and passes when it exits with status 2 and says PATTERN on stderr.
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status ERROR_VARIABLE said
                OUTPUT_QUIET TIMEOUT 20)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "exit status ${status}, not 2; said: ${said}")
endif()
if(NOT said MATCHES "${PATTERN}")
    message(FATAL_ERROR "said \"${said}\", which does not match \"${PATTERN}\"")
endif()
