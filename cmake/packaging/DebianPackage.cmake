# The Debian packages, one per part of the install:
# - zavronis (component game): the launcher in /usr/games, the program in
#   /usr/lib/games/zavronis, the read-only data in /usr/share/games/zavronis, a menu entry with
#   icons, the AppStream metainfo, a manual page, the copyright and the changelog. The
#   launcher runs the game in the player's own data folder (see debian/zavronis.in).
# - liborvane-dev (the engine's own install, component engine, with the component
#   engine_docs): the headers, the static libraries in the multiarch folder, the CMake package,
#   the font, and the guide with its example.
# The game's files are installed only for its package (EXCLUDE_FROM_ALL), never by a plain
# cmake --install.
set(OV_DEB_SOURCE ${CMAKE_CURRENT_LIST_DIR}/debian)
set(OV_DEB_STAGE ${CMAKE_BINARY_DIR}/debian)
set(OV_DEB_PREFIX /usr)
set(OV_DEB_LIBDIR lib/games/zavronis)
set(OV_DEB_DATADIR share/games/zavronis)
set(OV_DEB_UP ..)  # from the launcher's folder, games/, to the prefix
set(OV_DEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
set(OV_VERSION ${PROJECT_VERSION})
set(OV_APPSTREAM_ID invalid.orvane.zavronis)

configure_file(${OV_DEB_SOURCE}/zavronis.in ${OV_DEB_STAGE}/zavronis @ONLY)
configure_file(${OV_DEB_SOURCE}/zavronis.6 ${OV_DEB_STAGE}/zavronis.6 @ONLY)
ov_appstream_releases(OV_APPSTREAM_RELEASES)
configure_file(${OV_DEB_SOURCE}/zavronis.metainfo.xml.in
    ${OV_DEB_STAGE}/${OV_APPSTREAM_ID}.metainfo.xml @ONLY)
ov_debian_changelog(${OV_DEB_STAGE}/changelog zavronis "${OV_CONTACT}")

# The copyright of each package: the project's licence, as LICENSE has it, and the font's.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE OV_LICENSE_LINES)
# Without the copyright line and the blank one after it: the file's own field holds it.
list(REMOVE_AT OV_LICENSE_LINES 0 1)
set(OV_DEB_LICENSE_TEXT)
foreach(line IN LISTS OV_LICENSE_LINES)
    if(line STREQUAL "")
        set(line ".")
    endif()
    string(APPEND OV_DEB_LICENSE_TEXT " ${line}\n")
endforeach()
string(REGEX REPLACE "^Copyright \\(c\\) " "" OV_DEB_COPYRIGHT "${OV_COPYRIGHT}")
function(ov_debian_copyright file font comment)
    set(OV_DEB_FONT_FILE ${font})
    set(OV_DEB_FONT_COMMENT ${comment})
    configure_file(${OV_DEB_SOURCE}/copyright.in ${file} @ONLY)
endfunction()
ov_debian_copyright(${OV_DEB_STAGE}/game/copyright ${OV_DEB_DATADIR}/ov-font.ttf
    "is not shipped here: ov-font.ttf is a link to DejaVu Sans Mono from the\n fonts-dejavu-core package")
ov_debian_copyright(${OV_DEB_STAGE}/dev/copyright share/orvane/ov-font.ttf
    "is a copy of DejaVu Sans Mono, which the fonts-dejavu-core package also\n holds, so that a game built on the engine can carry it")

# Debian wants the manual page and the changelog compressed, without a time stamp.
foreach(file zavronis.6 changelog)
    add_custom_command(OUTPUT ${OV_DEB_STAGE}/${file}.gz
        COMMAND gzip -9 -n -f -k ${OV_DEB_STAGE}/${file}
        DEPENDS ${OV_DEB_STAGE}/${file})
endforeach()
add_custom_target(debian_files ALL DEPENDS ${OV_DEB_STAGE}/zavronis.6.gz ${OV_DEB_STAGE}/changelog.gz)

# The font is fonts-dejavu-core's, linked: Debian keeps one copy of a font on a system. The
# link is relative, as links inside /usr are.
file(RELATIVE_PATH OV_DEB_FONT_LINK ${OV_DEB_PREFIX}/${OV_DEB_DATADIR} ${OV_DEB_FONT})
file(CREATE_LINK ${OV_DEB_FONT_LINK} ${OV_DEB_STAGE}/ov-font.ttf SYMBOLIC)

# --- zavronis ---------------------------------------------------------------------------------
macro(ov_game_install)
    install(${ARGN} COMPONENT game EXCLUDE_FROM_ALL)
endmacro()
ov_game_install(PROGRAMS ${OV_DEB_STAGE}/zavronis DESTINATION games)
ov_game_install(TARGETS zavronis RUNTIME DESTINATION ${OV_DEB_LIBDIR})
ov_game_install(FILES ${OV_DEB_STAGE}/ov-font.ttf DESTINATION ${OV_DEB_DATADIR})
ov_game_install(DIRECTORY ${OV_RUN_DIR}/sprites ${OV_RUN_DIR}/sounds DESTINATION ${OV_DEB_DATADIR})
ov_game_install(FILES ${OV_DEB_SOURCE}/zavronis.desktop DESTINATION share/applications)
ov_game_install(FILES ${OV_DEB_STAGE}/${OV_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)
# The menu's icons: the ship, painted at each size by the engine's window-icon code (the
# smallest drawn by hand).
include(${PROJECT_SOURCE_DIR}/cmake/ShipIcons.cmake)
set(OV_ICON_SIZES 16 24 32 48 64 128 256)
ov_ship_icons(${CMAKE_BINARY_DIR}/icons ${OV_ICON_SIZES})
foreach(size ${OV_ICON_SIZES})
    ov_game_install(FILES ${CMAKE_BINARY_DIR}/icons/zavronis-${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME zavronis.png)
endforeach()
ov_game_install(FILES ${OV_DEB_STAGE}/zavronis.6.gz DESTINATION share/man/man6)
ov_game_install(FILES ${OV_DEB_STAGE}/game/copyright ${OV_DEB_STAGE}/changelog.gz
    DESTINATION share/doc/zavronis)
ov_game_install(FILES ${OV_DEB_SOURCE}/lintian-overrides DESTINATION share/lintian/overrides
    RENAME zavronis)

# --- liborvane-dev: the engine's install, with the guide ------------------------------------
install(FILES ${PROJECT_SOURCE_DIR}/docs/GUIDE.md ${PROJECT_SOURCE_DIR}/docs/REFERENCE.md
    ${PROJECT_SOURCE_DIR}/docs/RECORDING.md ${OV_DEB_STAGE}/dev/copyright
    ${OV_DEB_STAGE}/changelog.gz
    DESTINATION share/doc/liborvane-dev COMPONENT engine_docs EXCLUDE_FROM_ALL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/example ${PROJECT_SOURCE_DIR}/docs/bricks
    DESTINATION share/doc/liborvane-dev COMPONENT engine_docs EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game engine engine_docs)
set(CPACK_COMPONENT_ENGINE_GROUP dev)
set(CPACK_COMPONENT_ENGINE_DOCS_GROUP dev)
set(CPACK_PACKAGE_CONTACT ${OV_CONTACT})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${OV_DEB_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE zavronis)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Each package's description is its own, synopsis first: the shared summary (which names the
# game) would come before it. Debian's synopsis does not repeat the package's name, and its
# description stands as it is: lines below 80 columns.
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME zavronis)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_DESCRIPTION "arcade shooter drawn in coloured characters
${CPACK_PACKAGE_DESCRIPTION}")
# The libraries come from the binary (dpkg-shlibdeps); the font is data, so it is named.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME liborvane-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "text-mode game engine on SFML (development files)
Orvane draws a game as coloured characters on a grid of cells in one window.
A game is a handful of object classes and a program entry; the engine does
the rest: one step every 33 ms, keyboard and mouse input, movement with
collisions, drawing by layer, sprites from text files, sounds and music.
.
This package holds the engine's headers and static libraries, its CMake
package (find_package(Orvane)), its font, and a guide with an example game.")
# What find_package(Orvane) looks for in turn.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libsfml-dev (>= 2.5), libgl-dev, libx11-dev, cmake")
