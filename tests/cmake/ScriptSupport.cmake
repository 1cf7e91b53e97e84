# Shared by the tests that are CMake scripts (cmake -P): the variables they need, and a
# command that must succeed.

# Stops the script when any of the named variables was not passed with -D.
function(require_variables)
    foreach(variable ${ARGN})
        if(NOT DEFINED ${variable})
            message(FATAL_ERROR "${variable} is not set")
        endif()
    endforeach()
endfunction()

# Runs the command after `what`; stops the script with its output when it fails.
function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${output}")
    endif()
endfunction()
