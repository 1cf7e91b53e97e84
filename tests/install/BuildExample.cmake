# Installs the engine from this build into a fresh prefix, then configures and builds the
# guide's example game out of the tree against that prefix alone, as a game of its own
# would be, and starts it for a moment: the program entry that comes with Orvane::orvane
# must reach the game's ov::programEntry, which starts every manager.
#
#   cmake -DBUILD_DIR=... -DEXAMPLE_DIR=... -DWORK_DIR=... -DCXX_COMPILER=... -P BuildExample.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSupport.cmake)
require_variables(BUILD_DIR EXAMPLE_DIR WORK_DIR CXX_COMPILER)

set(prefix ${WORK_DIR}/prefix)
set(example ${WORK_DIR}/example-build)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

run("Installing the engine" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file lib/cmake/Orvane/OrvaneConfig.cmake lib/cmake/Orvane/OrvaneConfigVersion.cmake
        include/orvane/engine/world/WorldManager.h include/orvane/engine/platform/ProgramEntry.h)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "The install lacks ${file}")
    endif()
endforeach()

# Only the prefix: nothing of this tree is on the example's include or library paths.
run("Configuring the example" ${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${example}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=RelWithDebInfo)
run("Building the example" ${CMAKE_COMMAND} --build ${example})
set(program ${example}/example/orvane_example)
if(NOT EXISTS ${program})
    message(FATAL_ERROR "No example program at ${program}")
endif()

if(DEFINED ENV{DISPLAY})
    # It runs until Escape; a few seconds show that it started. The log says how far it got.
    execute_process(COMMAND ${program} WORKING_DIRECTORY ${example}/example TIMEOUT 4
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    file(READ ${example}/example/orvane.log log)
    if(NOT log MATCHES "All managers started\\.")
        message(FATAL_ERROR "The example did not start its managers (${result}):\n${log}")
    endif()
endif()
