# Icon files of the ship at the given sizes, into DIR (zavronis-SIZE.png, zavronis.ico). The
# engine paints off screen with OpenGL, which on Linux needs an X server: without a display
# the maker gets a private one.
function(ov_ship_icons dir)
    set(outputs ${dir}/zavronis.ico)
    foreach(size ${ARGN})
        list(APPEND outputs ${dir}/zavronis-${size}.png)
    endforeach()
    find_program(OV_XVFB_RUN xvfb-run)
    set(launcher)
    if(OV_XVFB_RUN)
        set(launcher ${OV_XVFB_RUN} -a -s "-screen 0 640x480x24")
    endif()
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${launcher} $<TARGET_FILE:ov-icon> ${PROJECT_SOURCE_DIR}/sprites/spr_player.txt
                ${OV_FONT_FILE} ${dir} ${ARGN}
        DEPENDS ov-icon ${PROJECT_SOURCE_DIR}/sprites/spr_player.txt ${OV_FONT_FILE}
        COMMENT "Painting the ship's icon")
    add_custom_target(ship_icons ALL DEPENDS ${outputs})
endfunction()
