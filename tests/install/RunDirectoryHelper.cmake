# orvane_add_run_directory, as a game outside this tree gets it from the installed package:
# installs the engine into a fresh prefix and builds a small game that asks for a run
# directory. The font, the sprites and the sounds land beside the program; a changed
# sprite, a sound added later and a copy that went missing are copied again when only the
# program is built; FONT
# replaces the engine's font; arguments that name nothing stop the configuration with a
# message.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCXX_COMPILER=... -P RunDirectoryHelper.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSupport.cmake)
require_variables(BUILD_DIR WORK_DIR CXX_COMPILER)

set(prefix ${WORK_DIR}/prefix)
set(game ${WORK_DIR}/game)
file(REMOVE_RECURSE ${WORK_DIR})
run("Installing the engine" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The game needs no engine code to show where its files go: a bare main is enough. The
# program goes into bin/, so the files must follow the program and not the build folder.
file(WRITE ${game}/main.cpp "int main() { return 0; }\n")
file(WRITE ${game}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.16)
project(Tiny LANGUAGES CXX)
find_package(Orvane REQUIRED)
add_executable(tiny main.cpp)
set_target_properties(tiny PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
orvane_add_run_directory(tiny ${RUN_ARGS})
]=])
file(WRITE ${game}/art/paddle.txt "paddle\n")
file(WRITE ${game}/art/more/ball.txt "ball\n")
file(WRITE ${game}/audio/bounce.wav "bounce\n")
file(WRITE ${game}/other.ttf "another font\n")

# configure(BUILD ARGS [FAILS message]): configures the game with RUN_ARGS; with FAILS, the
# configuration must fail and say `message`.
function(configure build args)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "FAILS" "")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${game} -B ${WORK_DIR}/${build}
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DRUN_ARGS=${args}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(DEFINED arg_FAILS)
        string(REGEX REPLACE "[ \n]+" " " output "${output}")  # CMake wraps its messages
        if(result EQUAL 0 OR NOT output MATCHES "${arg_FAILS}")
            message(FATAL_ERROR "Configuring with '${args}' should fail with '${arg_FAILS}' "
                "(${result}):\n${output}")
        endif()
    elseif(NOT result EQUAL 0)
        message(FATAL_ERROR "Configuring with '${args}' failed (${result}):\n${output}")
    endif()
endfunction()

# expect_same(COPY ORIGINAL): the copy exists and has the original's bytes.
function(expect_same copy original)
    if(NOT EXISTS ${copy})
        message(FATAL_ERROR "No ${copy}")
    endif()
    run("Comparing ${copy} with ${original}" ${CMAKE_COMMAND} -E compare_files ${copy}
        ${original})
endfunction()

configure(full "SPRITES;art;SOUNDS;${game}/audio")
run("Building the game" ${CMAKE_COMMAND} --build ${WORK_DIR}/full)
set(bin ${WORK_DIR}/full/bin)
expect_same(${bin}/ov-font.ttf ${prefix}/share/orvane/ov-font.ttf)
expect_same(${bin}/sprites/paddle.txt ${game}/art/paddle.txt)
expect_same(${bin}/sprites/more/ball.txt ${game}/art/more/ball.txt)
expect_same(${bin}/sounds/bounce.wav ${game}/audio/bounce.wav)

# Only the program is built: its folder follows the changes all the same.
file(WRITE ${game}/art/paddle.txt "a wider paddle\n")
file(WRITE ${game}/audio/score.wav "score\n")
run("Building the game again" ${CMAKE_COMMAND} --build ${WORK_DIR}/full --target tiny)
expect_same(${bin}/sprites/paddle.txt ${game}/art/paddle.txt)
expect_same(${bin}/sounds/score.wav ${game}/audio/score.wav)
file(REMOVE ${bin}/sprites/more/ball.txt ${bin}/ov-font.ttf)
run("Building the game once more" ${CMAKE_COMMAND} --build ${WORK_DIR}/full --target tiny)
expect_same(${bin}/sprites/more/ball.txt ${game}/art/more/ball.txt)
expect_same(${bin}/ov-font.ttf ${prefix}/share/orvane/ov-font.ttf)

configure(font-only "FONT;other.ttf")
run("Building the game with its own font" ${CMAKE_COMMAND} --build ${WORK_DIR}/font-only)
expect_same(${WORK_DIR}/font-only/bin/ov-font.ttf ${game}/other.ttf)
foreach(folder sprites sounds)
    if(EXISTS ${WORK_DIR}/font-only/bin/${folder})
        message(FATAL_ERROR "A run directory without ${folder} named got ${folder}/")
    endif()
endforeach()

configure(no-sprites "SPRITES;missing" FAILS "SPRITES names no folder: '${game}/missing'")
configure(no-font "FONT;missing.ttf" FAILS "no font file at '${game}/missing.ttf'")
configure(stray "SPRITES;art;VOLUME;11" FAILS "unknown arguments VOLUME;11")
file(REMOVE_RECURSE ${WORK_DIR})
