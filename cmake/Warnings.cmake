# Every target of the project gets the same warnings, and warnings are errors.
function(set_project_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    if(OV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's flow analysis reports uninitialised reads inside libstdc++ (std::regex,
        # std::function) once the sanitizers instrument the code; the normal build keeps it.
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
endfunction()
