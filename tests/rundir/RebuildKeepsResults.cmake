# A result saved in the run directory outlives a rebuild: configures this tree into a fresh
# build folder, builds the game (which puts its data beside it), saves a leaderboard and a
# log there as the game would, takes a sprite away, then configures and builds again. The sprite comes back;
# the leaderboard and the log are untouched.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCXX_COMPILER=... -P RebuildKeepsResults.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSupport.cmake)
require_variables(SOURCE_DIR WORK_DIR CXX_COMPILER)

function(build_game)
    run("Configuring" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build}
        -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DOV_BUILD_TESTS=OFF -DOV_BUILD_BENCH=OFF)
    run("Building the game" ${CMAKE_COMMAND} --build ${build} --target zavronis --parallel 4)
endfunction()

set(build ${WORK_DIR}/build)
set(run ${build}/run)
file(REMOVE_RECURSE ${WORK_DIR})
build_game()
if(NOT EXISTS ${run}/sprites/spr_player.txt)
    message(FATAL_ERROR "The build made no run directory at ${run}")
endif()

set(results "3 AMY\n12 THE LAST PILOT\n")
file(WRITE ${run}/leaderboard.txt "${results}")
file(WRITE ${run}/orvane.log "a log of the last run\n")
file(REMOVE ${run}/sprites/spr_player.txt)
build_game()

if(NOT EXISTS ${run}/sprites/spr_player.txt)
    message(FATAL_ERROR "The rebuild did not copy the missing sprite again")
endif()
file(READ ${run}/leaderboard.txt kept)
if(NOT kept STREQUAL results)
    message(FATAL_ERROR "The rebuild changed leaderboard.txt:\n${kept}")
endif()
if(NOT EXISTS ${run}/orvane.log)
    message(FATAL_ERROR "The rebuild deleted orvane.log")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
