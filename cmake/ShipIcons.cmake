# Icon files of the ship at the given sizes, into DIR (zavronis-SIZE.png, zavronis.ico). The
# engine paints off screen with OpenGL, which on Linux needs an X server: without a display
# the maker gets a private one. In a build with the sanitizers (in CMAKE_CXX_FLAGS as well as
# OV_SANITIZE), the GL driver's own allocations that it keeps to the end would fail this step
# in LeakSanitizer's check at exit: the maker runs without that check, which says nothing
# about the icons it wrote.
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
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                ${launcher} $<TARGET_FILE:ov-icon> ${PROJECT_SOURCE_DIR}/sprites/spr_player.txt
                ${OV_FONT_FILE} ${dir} ${ARGN}
        DEPENDS ov-icon ${PROJECT_SOURCE_DIR}/sprites/spr_player.txt ${OV_FONT_FILE}
        COMMENT "Painting the ship's icon")
    add_custom_target(ship_icons ALL DEPENDS ${outputs})
endfunction()
