# The packages a player gets, made by CPack from this project: what every package shares, then
# each system's own part. `cpack -G ZIP` in a Windows build makes the zip; on Linux the
# package target makes the Debian package.

# What every package shares.
set(CPACK_PACKAGE_NAME zavronis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "ZAVRONIS, an arcade shooter drawn in coloured characters")
# Debian shows the description as it stands: lines below 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "ZAVRONIS is a single-player arcade shooter drawn entirely in coloured
characters on a 120 x 36 cell grid. The ship sits still in the middle of the
field while enemies of six kinds come in numbered waves from every edge; the
player aims with the mouse, fires one of six weapons and can overload the
shield to clear the field. The waves survived go into a leaderboard.")
# Only the game: the engine's own install rules (its libraries, headers and CMake package) are
# for developers, and stay out of the players' packages.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
set(OV_PACKAGE_NAME zavronis-${PROJECT_VERSION})

# The licence texts of what a package ships besides the game, one file each (OV_LICENSES): the
# font here (OV_FONT_LICENSE, beside OV_FONT_FILE in the top CMakeLists), the rest by each
# system's part.
set(OV_LICENSE_DIR ${CMAKE_BINARY_DIR}/licenses)
set(OV_LICENSES)
function(ov_package_license name source)
    if(source AND EXISTS "${source}")
        configure_file(${source} ${OV_LICENSE_DIR}/${name} COPYONLY)
        list(APPEND OV_LICENSES ${OV_LICENSE_DIR}/${name})
        set(OV_LICENSES ${OV_LICENSES} PARENT_SCOPE)
    else()
        message(WARNING "No licence text for ${name} (${source}): the package goes without it")
    endif()
endfunction()
ov_package_license(DejaVu-fonts.txt "${OV_FONT_LICENSE}")

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/packaging/WindowsZip.cmake)
elseif(NOT OV_SANITIZE AND NOT OV_FUZZ)
    # A sanitizer build is for tests, not for players.
    include(${CMAKE_CURRENT_LIST_DIR}/packaging/DebianPackage.cmake)
endif()

include(CPack)
