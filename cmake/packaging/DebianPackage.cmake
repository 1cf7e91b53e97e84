# The Debian package: the launcher in /usr/games, the program in /usr/lib/games/zavronis,
# the read-only data in /usr/share/games/zavronis, a menu entry with icons, a manual page,
# the copyright and the changelog. The launcher runs the game in the player's own data
# folder (see cmake/packaging/debian/zavronis.in).
set(OV_DEB_SOURCE ${CMAKE_CURRENT_LIST_DIR}/debian)
set(OV_DEB_STAGE ${CMAKE_BINARY_DIR}/debian)
set(OV_DEB_PREFIX /usr)
set(OV_DEB_LIBDIR lib/games/zavronis)
set(OV_DEB_DATADIR share/games/zavronis)
set(OV_DEB_UP ..)  # from the launcher's folder, games/, to the prefix
set(OV_DEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
set(OV_VERSION ${PROJECT_VERSION})

configure_file(${OV_DEB_SOURCE}/zavronis.in ${OV_DEB_STAGE}/zavronis @ONLY)
configure_file(${OV_DEB_SOURCE}/zavronis.6 ${OV_DEB_STAGE}/zavronis.6 @ONLY)
configure_file(${OV_DEB_SOURCE}/changelog.in ${OV_DEB_STAGE}/changelog @ONLY)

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

install(PROGRAMS ${OV_DEB_STAGE}/zavronis DESTINATION games COMPONENT game)
install(TARGETS zavronis RUNTIME DESTINATION ${OV_DEB_LIBDIR} COMPONENT game)
install(FILES ${OV_DEB_STAGE}/ov-font.ttf DESTINATION ${OV_DEB_DATADIR} COMPONENT game)
install(DIRECTORY ${OV_RUN_DIR}/sprites ${OV_RUN_DIR}/sounds DESTINATION ${OV_DEB_DATADIR}
    COMPONENT game)
install(FILES ${OV_DEB_SOURCE}/zavronis.desktop DESTINATION share/applications COMPONENT game)
# The menu's icons: the ship, painted at each size by the engine's window-icon code.
include(${PROJECT_SOURCE_DIR}/cmake/ShipIcons.cmake)
set(OV_ICON_SIZES 32 64 128 256)
ov_ship_icons(${CMAKE_BINARY_DIR}/icons ${OV_ICON_SIZES})
foreach(size ${OV_ICON_SIZES})
    install(FILES ${CMAKE_BINARY_DIR}/icons/zavronis-${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME zavronis.png COMPONENT game)
endforeach()
install(FILES ${OV_DEB_STAGE}/zavronis.6.gz DESTINATION share/man/man6 COMPONENT game)
install(FILES ${OV_DEB_SOURCE}/copyright ${OV_DEB_STAGE}/changelog.gz
    DESTINATION share/doc/zavronis COMPONENT game)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "The ZAVRONIS developers <zavronis@orvane.invalid>")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${OV_DEB_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's synopsis does not repeat the package's name.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade shooter drawn in coloured characters")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binary (dpkg-shlibdeps); the font is data, so it is named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
