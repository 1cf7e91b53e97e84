# The Windows zip: one folder zavronis-<version>/ holding the run directory as the build leaves
# it (the leaderboard and the log are written beside the program), a README.txt and the
# licence texts of the game and of everything that comes with it. Text files get Windows line
# ends: they are for reading in Notepad. The program in the zip is stripped; the build's own
# run/zavronis.exe keeps its symbols.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${OV_PACKAGE_NAME}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
# Only the game: the engine's own install (libraries, headers, CMake package) is for developers.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")

# Each text file of the zip from `source`, as `name` under the build's zip/ folder with CRLF
# line ends; `variable` collects them. A notice the zip must carry and cannot find stops the
# build: the zip is not made without it.
set(OV_ZIP_TEXT_DIR ${CMAKE_BINARY_DIR}/zip)
function(ov_zip_text variable name source)
    if(NOT source OR NOT EXISTS "${source}")
        message(FATAL_ERROR "The zip's ${name} comes from '${source}', which is missing")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${OV_ZIP_TEXT_DIR}/${name} "${text}")
    set(${variable} ${${variable}} ${OV_ZIP_TEXT_DIR}/${name} PARENT_SCOPE)
endfunction()

# The licences: the game's own, then what the program and its folder hold besides. SFML,
# FreeType, FLAC, Ogg and Vorbis (SFML's own MinGW builds) and the MinGW-w64 runtime and GCC's
# libgcc and libstdc++ (Debian's, as the cross compiler links them) are linked in; OpenAL Soft
# is the library openal32.dll beside the program; the font is DejaVu Sans Mono.
set(OV_NOTICES ${CMAKE_CURRENT_LIST_DIR}/licenses)
find_file(OV_SFML_LICENSE license.md HINTS ${SFML_DIR}/../../.. ${SFML_DIR}/../../../share/SFML
    ${SFML_DIR}/.. NO_DEFAULT_PATH DOC "SFML's licence text")
set(OV_LICENSES)
ov_zip_text(OV_LICENSES ZAVRONIS.txt ${PROJECT_SOURCE_DIR}/LICENSE)
ov_zip_text(OV_LICENSES SFML.txt "${OV_SFML_LICENSE}")
ov_zip_text(OV_LICENSES FreeType.txt ${OV_NOTICES}/FreeType.txt)
ov_zip_text(OV_LICENSES FLAC.txt ${OV_NOTICES}/FLAC.txt)
ov_zip_text(OV_LICENSES Ogg.txt ${OV_NOTICES}/Ogg.txt)
ov_zip_text(OV_LICENSES Vorbis.txt ${OV_NOTICES}/Vorbis.txt)
ov_zip_text(OV_LICENSES MinGW-w64-runtime.txt /usr/share/doc/mingw-w64-common/copyright)
ov_zip_text(OV_LICENSES GCC-runtime.txt /usr/share/doc/gcc-mingw-w64-base/copyright)
ov_zip_text(OV_LICENSES GPL-3.txt /usr/share/common-licenses/GPL-3)
ov_zip_text(OV_LICENSES OpenAL-Soft.txt /usr/share/common-licenses/LGPL-2)
configure_file(${CMAKE_CURRENT_LIST_DIR}/OpenAL-Soft-source.txt
    ${CMAKE_BINARY_DIR}/OpenAL-Soft-source.txt @ONLY)
ov_zip_text(OV_LICENSES OpenAL-Soft-source.txt ${CMAKE_BINARY_DIR}/OpenAL-Soft-source.txt)
ov_zip_text(OV_LICENSES DejaVu-fonts.txt "${OV_FONT_LICENSE}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/README-windows.txt ${CMAKE_BINARY_DIR}/README.txt @ONLY)
set(OV_README)
ov_zip_text(OV_README README.txt ${CMAKE_BINARY_DIR}/README.txt)

install(TARGETS zavronis RUNTIME DESTINATION ${OV_PACKAGE_NAME} COMPONENT game)
install(FILES ${OV_RUN_DIR}/openal32.dll ${OV_RUN_DIR}/ov-font.ttf ${OV_README}
    DESTINATION ${OV_PACKAGE_NAME} COMPONENT game)
install(DIRECTORY ${OV_RUN_DIR}/sprites ${OV_RUN_DIR}/sounds
    DESTINATION ${OV_PACKAGE_NAME} COMPONENT game)
install(FILES ${OV_LICENSES} DESTINATION ${OV_PACKAGE_NAME}/licenses COMPONENT game)
