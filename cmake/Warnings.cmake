# Every target of the project gets the same warnings, and warnings are errors.
function(set_project_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
