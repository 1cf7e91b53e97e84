# The packages, made by CPack from this project: what every package shares, then each system's
# own part. `cpack -G ZIP` in a Windows build makes the zip; on Linux the package target makes
# the Debian packages, the game's and the engine's.

# What every package shares.
set(CPACK_PACKAGE_NAME zavronis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${OV_AUTHORS})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${OV_GAME_SUMMARY})
# Debian shows the description as it stands: lines below 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "ZAVRONIS is a single-player arcade shooter drawn entirely in coloured
characters on a 120 x 36 cell grid. The ship sits still in the middle of the
field while enemies of six kinds come in numbered waves from every edge; the
player aims with the mouse, fires one of six weapons and can overload the
shield to clear the field. The waves survived go into a leaderboard.")
set(OV_PACKAGE_NAME zavronis-${PROJECT_VERSION})

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/packaging/WindowsZip.cmake)
elseif(OV_DEBIAN_PACKAGES)
    include(${CMAKE_CURRENT_LIST_DIR}/packaging/DebianPackage.cmake)
endif()

include(CPack)
