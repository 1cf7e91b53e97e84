# cpack (cmake --build build --target package): the game as players install it. What every
# package shares is set here; the install rules and the generator come from the platform's
# own file. Only the `game` component is packaged: the engine's headers, libraries and CMake
# package (cmake --install) stay out of the game's package.
set(CPACK_PACKAGE_NAME zavronis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ZAVRONIS developers")
set(CPACK_PACKAGE_CONTACT "The ZAVRONIS developers <zavronis@orvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade shooter drawn in coloured characters")
# Debian shows the description as it stands: lines below 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "ZAVRONIS is a single-player arcade shooter drawn entirely in coloured
characters on a 120 x 36 cell grid. The ship sits still in the middle of the
field while enemies of six kinds come in numbered waves from every edge; the
player aims with the mouse, fires one of six weapons and can overload the
shield to clear the field. The waves survived go into a leaderboard.")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
set(CPACK_STRIP_FILES ON)

if(NOT WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
endif()

include(CPack)
