# The sprite contact sheet: draws every sprite through the engine and saves screenshots.
# `cmake --build <dir> --target sprite_screenshots` rewrites docs/screenshots/ from the
# run directory's sprites (it needs X; xvfb-run is used when it is installed).
add_executable(sprite-sheet ${CMAKE_CURRENT_SOURCE_DIR}/SpriteSheet.cpp)
target_link_libraries(sprite-sheet PRIVATE zavronis_game orvane)
set_project_warnings(sprite-sheet)
ov_pin_gl_driver(sprite-sheet)

set(OV_SCREENSHOT_DIR ${CMAKE_SOURCE_DIR}/docs/screenshots)
find_program(OV_XVFB_RUN xvfb-run)
set(OV_SHEET_X)
if(OV_XVFB_RUN)
    # The sheet's window is larger than the game's; the virtual screen must hold it.
    set(OV_SHEET_X ${OV_XVFB_RUN} -a -s "-screen 0 2560x3200x24")
endif()
add_custom_target(sprite_screenshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OV_SCREENSHOT_DIR}
    COMMAND ${OV_SHEET_X} $<TARGET_FILE:sprite-sheet> sheet ${OV_SCREENSHOT_DIR}/sprites.png
    COMMAND ${OV_SHEET_X} $<TARGET_FILE:sprite-sheet> title ${OV_SCREENSHOT_DIR}/title.png
    COMMAND ${OV_SHEET_X} $<TARGET_FILE:sprite-sheet> hud ${OV_SCREENSHOT_DIR}/hud-layout.png
    WORKING_DIRECTORY ${OV_RUN_DIR}
    COMMENT "Drawing the sprite contact sheet and the layout screenshots"
    VERBATIM)
add_dependencies(sprite_screenshots sprite-sheet zavronis)
