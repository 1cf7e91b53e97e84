# The Windows zip as a player unpacks it: cpack makes it from the build; it holds the program,
# OpenAL Soft's DLL, the font, every sprite and sound, a README.txt and the licence of the game
# and of everything that comes with it (FreeType's credit and the written offer of OpenAL
# Soft's source among them), every text file with Windows line ends; its program is stripped,
# while the build's own keeps its symbols and debug information.
#
#   cmake -DBUILD_DIR=... -DRUN_DIR=... -DWORK_DIR=... -DNM=... -DVERSION=... -P CheckZip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSupport.cmake)
require_variables(BUILD_DIR RUN_DIR WORK_DIR NM VERSION)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/unpacked)
run("Making the zip" cpack -G ZIP --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
set(zip ${WORK_DIR}/zavronis-${VERSION}-windows-x64.zip)
if(NOT EXISTS ${zip})
    message(FATAL_ERROR "cpack made no ${zip}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK_DIR}/unpacked
    RESULT_VARIABLE result)
set(folder ${WORK_DIR}/unpacked/zavronis-${VERSION})
if(NOT result EQUAL 0 OR NOT IS_DIRECTORY ${folder})
    message(FATAL_ERROR "${zip} does not unpack into zavronis-${VERSION}/")
endif()

set(texts README.txt)
foreach(name ZAVRONIS SFML FreeType FLAC Ogg Vorbis MinGW-w64-runtime GCC-runtime GPL-3
        OpenAL-Soft OpenAL-Soft-source DejaVu-fonts)
    list(APPEND texts licenses/${name}.txt)
endforeach()
set(expected zavronis.exe openal32.dll ov-font.ttf ${texts})
foreach(kind sprites sounds)
    file(GLOB files RELATIVE ${RUN_DIR} ${RUN_DIR}/${kind}/*)
    list(APPEND expected ${files})
endforeach()
foreach(file ${expected})
    if(NOT EXISTS ${folder}/${file})
        message(FATAL_ERROR "The zip lacks zavronis-${VERSION}/${file}")
    endif()
endforeach()

# Every line of every text file ends in CR LF, for Notepad: as many CR LF pairs as LF bytes.
# (file(READ) would drop the CRs: the bytes are read as hexadecimal, one "xx " each.)
foreach(file ${texts})
    file(READ ${folder}/${file} bytes HEX)
    string(REGEX REPLACE "(..)" " \\1" bytes "${bytes}")
    string(REGEX MATCHALL " 0a" ends "${bytes}")
    string(REGEX MATCHALL " 0d 0a" pairs "${bytes}")
    list(LENGTH ends lines)
    list(LENGTH pairs windows)
    if(lines EQUAL 0 OR NOT lines EQUAL windows)
        message(FATAL_ERROR "${file} in the zip has ${lines} line ends, ${windows} of them CR LF")
    endif()
endforeach()

function(expect_in file)
    file(READ ${folder}/${file} text)
    foreach(part ${ARGN})
        string(FIND "${text}" "${part}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${file} in the zip does not say '${part}'")
        endif()
    endforeach()
endfunction()
set(credit "Portions of this software are copyright © 2014 The FreeType Project")
expect_in(README.txt "${credit}" "zlib licence")
expect_in(licenses/FreeType.txt "${credit}" "The FreeType Project LICENSE")
expect_in(licenses/ZAVRONIS.txt "Copyright (c) 2026 The Orvane and ZAVRONIS developers")
expect_in(licenses/GCC-runtime.txt "GCC RUNTIME LIBRARY EXCEPTION")
expect_in(licenses/OpenAL-Soft.txt "GNU LIBRARY GENERAL PUBLIC LICENSE")
expect_in(licenses/OpenAL-Soft-source.txt "Written offer" "three years" "(${VERSION},"
    "complete corresponding machine-readable source code")

# Stripped in the zip; the build's own program keeps what a debugger reads.
execute_process(COMMAND ${NM} ${folder}/zavronis.exe OUTPUT_VARIABLE symbols ERROR_QUIET)
if(NOT symbols STREQUAL "")
    message(FATAL_ERROR "The zip's zavronis.exe is not stripped")
endif()
execute_process(COMMAND ${NM} ${RUN_DIR}/zavronis.exe OUTPUT_VARIABLE symbols ERROR_QUIET)
if(symbols STREQUAL "")
    message(FATAL_ERROR "The build's own ${RUN_DIR}/zavronis.exe has lost its symbols")
endif()
