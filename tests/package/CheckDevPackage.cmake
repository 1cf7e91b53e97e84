# The engine's Debian package, liborvane-dev, as the package test installed it into its
# throwaway root: the headers, the static libraries in the multiarch folder, the CMake package,
# the font and the guide with both its examples are where an engine user looks for them, and
# the guide's first example, taken from the package's own documentation, builds against the installed engine alone
# (find_package(Orvane) with the root's /usr as its prefix), its folder holding the installed
# font and its sprite.
#
#   cmake -DROOT=... -DWORK_DIR=... -DCXX_COMPILER=... -P CheckDevPackage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSupport.cmake)
require_variables(ROOT WORK_DIR CXX_COMPILER)

set(prefix ${ROOT}/usr)
set(docs ${prefix}/share/doc/liborvane-dev)
file(GLOB libraries ${prefix}/lib/*-linux-gnu/liborvane.a ${prefix}/lib/*-linux-gnu/liborvane_entry.a)
file(GLOB config ${prefix}/lib/*-linux-gnu/cmake/Orvane/OrvaneConfig.cmake)
list(LENGTH libraries found)
if(NOT found EQUAL 2 OR NOT config)
    message(FATAL_ERROR "No engine libraries and CMake package in ${prefix}/lib/<triplet>/: "
        "${libraries} ${config}")
endif()
foreach(file include/orvane/engine/world/WorldManager.h include/orvane/engine/platform/ProgramEntry.h
        share/orvane/ov-font.ttf share/orvane/ov-font-copyright.txt
        share/doc/liborvane-dev/GUIDE.md share/doc/liborvane-dev/REFERENCE.md
        share/doc/liborvane-dev/copyright share/doc/liborvane-dev/changelog.gz
        share/doc/liborvane-dev/example/CMakeLists.txt share/doc/liborvane-dev/example/Catcher.cpp
        share/doc/liborvane-dev/bricks/CMakeLists.txt share/doc/liborvane-dev/bricks/Bricks.cpp
        share/doc/liborvane-dev/bricks/sounds/blip.wav)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "The engine's package lacks /usr/${file}")
    endif()
endforeach()

set(build ${WORK_DIR}/example-build)
file(REMOVE_RECURSE ${WORK_DIR})
run("Configuring the guide's example from the package" ${CMAKE_COMMAND} -S ${docs}/example
    -B ${build} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=RelWithDebInfo)
file(STRINGS ${build}/CMakeCache.txt found REGEX "^Orvane_DIR:")
string(FIND "${found}" "${prefix}/" at)
if(NOT at GREATER -1)
    message(FATAL_ERROR "The example found another engine than the package's: ${found}")
endif()
run("Building the example" ${CMAKE_COMMAND} --build ${build})
foreach(file orvane_example ov-font.ttf sprites/catcher.txt)
    if(NOT EXISTS ${build}/example/${file})
        message(FATAL_ERROR "The example's folder ${build}/example lacks ${file}")
    endif()
endforeach()
run("Comparing the example's font with the package's" ${CMAKE_COMMAND} -E compare_files
    ${prefix}/share/orvane/ov-font.ttf ${build}/example/ov-font.ttf)
