# Installs the engine from this build into a fresh prefix (the engine alone: nothing of the
# game, and only its public headers, each whole on its own), then configures and builds the
# guide's two example games out of the tree against that prefix alone, as games of their
# own would be. Their CMakeLists.txt ask orvane_add_run_directory for their folders: the
# installed font and each example's data must be beside its program. InstalledExampleTest
# then runs them from there.
#
#   cmake -DBUILD_DIR=... -DEXAMPLE_DIR=... -DBRICKS_DIR=... -DWORK_DIR=... -DCXX_COMPILER=...
#       -P BuildExample.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSupport.cmake)
require_variables(BUILD_DIR EXAMPLE_DIR BRICKS_DIR WORK_DIR CXX_COMPILER)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

run("Installing the engine" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
# The libraries' folder: lib/, or lib/<triplet>/ on a multiarch system.
file(GLOB_RECURSE config RELATIVE ${prefix} ${prefix}/lib/*OrvaneConfig.cmake)
get_filename_component(libdir "${config}" DIRECTORY)
string(REGEX REPLACE "/cmake/Orvane$" "" libdir "${libdir}")
foreach(file ${libdir}/cmake/Orvane/OrvaneConfig.cmake ${libdir}/cmake/Orvane/OrvaneConfigVersion.cmake
        ${libdir}/cmake/Orvane/OrvaneRunDirectory.cmake share/orvane/ov-font.ttf
        share/orvane/ov-font-copyright.txt include/orvane/engine/world/WorldManager.h
        include/orvane/engine/platform/ProgramEntry.h)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "The install lacks ${file}")
    endif()
endforeach()
# The engine and nothing of the game: no program, sprite, sound, menu entry, icon or page.
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
string(JOIN "|" engine "include/orvane/engine/.*\\.h" "${libdir}/liborvane(_entry)?\\.a"
    "${libdir}/cmake/Orvane/[^/]+\\.cmake" "share/orvane/ov-font\\.ttf"
    "share/orvane/ov-font-copyright\\.txt")
list(FILTER installed EXCLUDE REGEX "^(${engine})$")
if(installed)
    string(REPLACE ";" "\n  " installed "${installed}")
    message(FATAL_ERROR "The engine's install holds more than the engine:\n  ${installed}")
endif()
# The installed headers are a whole: each compiles on its own, warning-free, with nothing
# but the prefix (and the system's SFML) on the include path, so none of them includes a
# header that was not installed.
set(headers_dir ${prefix}/include/orvane)
file(GLOB_RECURSE headers RELATIVE ${headers_dir} ${headers_dir}/*.h)
list(LENGTH headers header_count)
if(header_count EQUAL 0)
    message(FATAL_ERROR "The install holds no headers under ${headers_dir}")
endif()
foreach(header ${headers})
    set(unit ${WORK_DIR}/headers/${header}.cpp)
    file(WRITE ${unit} "#include \"${header}\"\n")
    run("Compiling ${header} on its own" ${CXX_COMPILER} -std=c++17 -fsyntax-only -Wall -Wextra
        -Wpedantic -Werror -I${headers_dir} ${unit})
endforeach()
foreach(private engine/loop/WindowInput.h engine/loop/RecordingFormat.h
        engine/world/collision/CollisionGrid.h engine/platform/Platform.h)
    if(EXISTS ${headers_dir}/${private})
        message(FATAL_ERROR "The install holds the engine's own ${private}")
    endif()
endforeach()

file(READ ${prefix}/share/orvane/ov-font-copyright.txt licence)
if(NOT licence MATCHES "DejaVu")
    message(FATAL_ERROR "The installed font's licence is not DejaVu's:\n${licence}")
endif()

# Only the prefix: nothing of this tree is on the examples' include or library paths.
function(build_example name source)
    set(build ${WORK_DIR}/${name}-build)
    run("Configuring the ${name} example" ${CMAKE_COMMAND} -S ${source} -B ${build}
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    run("Building the ${name} example" ${CMAKE_COMMAND} --build ${build})
endfunction()

# The folder orvane_add_run_directory made: the program, the installed font and the data.
function(check_folder folder source program data)
    foreach(file ${program} ov-font.ttf ${data})
        if(NOT EXISTS ${folder}/${file})
            message(FATAL_ERROR "The example's folder ${folder} lacks ${file}")
        endif()
    endforeach()
    run("Comparing the font in ${folder} with the installed one" ${CMAKE_COMMAND} -E
        compare_files ${prefix}/share/orvane/ov-font.ttf ${folder}/ov-font.ttf)
    run("Comparing ${data} with its source" ${CMAKE_COMMAND} -E compare_files
        ${source}/${data} ${folder}/${data})
endfunction()

build_example(example ${EXAMPLE_DIR})
check_folder(${WORK_DIR}/example-build/example ${EXAMPLE_DIR} orvane_example sprites/catcher.txt)
build_example(bricks ${BRICKS_DIR})
check_folder(${WORK_DIR}/bricks-build/bricks ${BRICKS_DIR} orvane_bricks sounds/blip.wav)
