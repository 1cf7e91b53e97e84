# orvane_add_run_directory(<target> [SPRITES <dir>] [SOUNDS <dir>] [FONT <file>])
#
# A game on Orvane reads its files relative to its working directory: the font ov-font.ttf,
# sprites/ and sounds/. This puts them beside <target>'s executable at build time, so the
# game runs from the folder it was built into:
#   ov-font.ttf  a copy of FONT, or of the engine's font (ORVANE_FONT_FILE) without it;
#   sprites/     a copy of the SPRITES folder, if named;
#   sounds/      a copy of the SOUNDS folder, if named.
# Relative paths are taken from the current source folder. Every build of <target> brings the
# copies up to date: a changed or added file is copied again, and so is a copy that went
# missing, while unchanged copies are left alone; files removed from a folder stay in the
# copy. Call it in the folder that defines <target>.
# ORVANE_FONT_FILE is set by the installed package, and by the engine's own build.
include_guard(GLOBAL)

function(orvane_add_run_directory target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SPRITES;SOUNDS;FONT" "")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "orvane_add_run_directory: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT TARGET ${target})
        message(FATAL_ERROR "orvane_add_run_directory: ${target} is not a target")
    endif()
    # The copy is a source of the target, so that building the target alone assembles its
    # folder; a custom command only reaches the targets of its own folder.
    get_target_property(defined_in ${target} SOURCE_DIR)
    if(NOT defined_in STREQUAL CMAKE_CURRENT_SOURCE_DIR)
        message(FATAL_ERROR
            "orvane_add_run_directory: call it in ${defined_in}, where ${target} is defined")
    endif()

    set(font ${arg_FONT})
    if(NOT font)
        set(font ${ORVANE_FONT_FILE})
    endif()
    get_filename_component(font "${font}" ABSOLUTE)
    if(NOT EXISTS "${font}" OR IS_DIRECTORY "${font}")
        message(FATAL_ERROR "orvane_add_run_directory: no font file at '${font}'")
    endif()

    set(run $<TARGET_FILE_DIR:${target}>)
    set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${run}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${run}/ov-font.ttf)
    foreach(kind SPRITES SOUNDS)
        if(NOT DEFINED arg_${kind})
            continue()
        endif()
        get_filename_component(folder "${arg_${kind}}" ABSOLUTE)
        if(NOT IS_DIRECTORY "${folder}")
            message(FATAL_ERROR "orvane_add_run_directory: ${kind} names no folder: '${folder}'")
        endif()
        string(TOLOWER ${kind} name)
        # Seen afresh at every build, so that files added later are copied too.
        file(GLOB_RECURSE files RELATIVE ${folder} CONFIGURE_DEPENDS "${folder}/*")
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory ${run}/${name})
        foreach(file ${files})
            get_filename_component(subfolder ${file} DIRECTORY)
            if(subfolder)
                list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory
                    ${run}/${name}/${subfolder})
            endif()
            list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
                ${folder}/${file} ${run}/${name}/${file})
        endforeach()
    endforeach()

    # Never made, so the commands run at every build of the target; copy_if_different
    # leaves alone what is up to date.
    set(always ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}-run-directory.always)
    set_source_files_properties(${always} PROPERTIES SYMBOLIC TRUE)
    add_custom_command(OUTPUT ${always}
        ${commands}
        COMMENT "Putting the font and data of ${target} beside it"
        VERBATIM)
    target_sources(${target} PRIVATE ${always})
endfunction()
