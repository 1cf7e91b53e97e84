# Every target of the project gets the same warnings. The test command makes them errors
# (OV_WERROR); a plain build only reports them, so a compiler or an optimisation level the
# project was not tested with cannot stop someone who only builds the game.
function(set_project_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(OV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(OV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's flow analysis reports uninitialised reads inside libstdc++ (std::regex,
        # std::function) once the sanitizers instrument the code; the normal build keeps it.
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
endfunction()
