# The packages a player gets, made by CPack from this project: what every package shares, then
# each system's own part. `cpack -G ZIP` in a Windows build makes the zip.

# What every package shares.
set(CPACK_PACKAGE_NAME zavronis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "ZAVRONIS, an arcade shooter drawn in coloured characters")
# Only the game: the engine's own install rules (its libraries, headers and CMake package) are
# for developers, and stay out of the players' packages.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
set(OV_PACKAGE_NAME zavronis-${PROJECT_VERSION})

# The licence texts of what a package ships besides the game, one file each (OV_LICENSES): the
# font here, the rest by each system's part.
set(OV_LICENSE_DIR ${CMAKE_BINARY_DIR}/licenses)
set(OV_FONT_LICENSE /usr/share/doc/fonts-dejavu-core/copyright
    CACHE FILEPATH "The licence of the font OV_FONT_FILE")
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
endif()

include(CPack)
