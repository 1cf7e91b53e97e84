# The Windows zip: one folder zavronis-<version>/ holding the run directory as the build leaves
# it (the leaderboard and the log are written beside the program), a README.txt and the
# licence texts. Text files get Windows line ends: they are for reading in Notepad.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${OV_PACKAGE_NAME}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# SFML is linked into the program.
find_file(OV_SFML_LICENSE license.md HINTS ${SFML_DIR}/../../.. ${SFML_DIR}/../../../share/SFML
    ${SFML_DIR}/.. NO_DEFAULT_PATH DOC "SFML's licence text")
ov_package_license(SFML.txt "${OV_SFML_LICENSE}")
# OpenAL Soft is LGPL: its licence, and where its source is.
ov_package_license(OpenAL-Soft.txt /usr/share/common-licenses/LGPL-2)
configure_file(${CMAKE_CURRENT_LIST_DIR}/OpenAL-Soft-source.txt
    ${OV_LICENSE_DIR}/OpenAL-Soft-source.txt NEWLINE_STYLE CRLF)
list(APPEND OV_LICENSES ${OV_LICENSE_DIR}/OpenAL-Soft-source.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README-windows.txt ${CMAKE_BINARY_DIR}/README.txt
    NEWLINE_STYLE CRLF)

install(TARGETS zavronis RUNTIME DESTINATION ${OV_PACKAGE_NAME} COMPONENT game)
install(FILES ${OV_RUN_DIR}/openal32.dll ${OV_RUN_DIR}/ov-font.ttf ${CMAKE_BINARY_DIR}/README.txt
    DESTINATION ${OV_PACKAGE_NAME} COMPONENT game)
install(DIRECTORY ${OV_RUN_DIR}/sprites ${OV_RUN_DIR}/sounds
    DESTINATION ${OV_PACKAGE_NAME} COMPONENT game)
install(FILES ${OV_LICENSES} DESTINATION ${OV_PACKAGE_NAME}/licenses COMPONENT game)
