# What a Windows build needs beyond the Linux one: a static C++ runtime, so that the only
# library beside the program is OpenAL Soft's openal32.dll, and SFML's link interface made to
# work on a case-sensitive file system.
# The program's icon for Explorer is a resource.
enable_language(RC)

if(MINGW)
    add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# A static SFML asks for "OpenGL32"; MinGW's sysroot names the library libopengl32.a, which a
# case-sensitive file system does not find under the other spelling.
if(TARGET OpenGL)
    get_target_property(ov_opengl_libraries OpenGL INTERFACE_LINK_LIBRARIES)
    if(ov_opengl_libraries)
        list(TRANSFORM ov_opengl_libraries REPLACE "^OpenGL32$" "opengl32")
        set_target_properties(OpenGL PROPERTIES INTERFACE_LINK_LIBRARIES "${ov_opengl_libraries}")
    endif()
endif()

# OpenAL Soft stays a library of its own (LGPL): SFML's build installs its DLL in bin/.
find_file(OV_OPENAL_DLL openal32.dll
    HINTS ${SFML_DIR}/../../../bin ${SFML_DIR}/../bin ${SFML_DIR}/bin
    DOC "openal32.dll copied into the run directory")
if(NOT OV_OPENAL_DLL)
    message(FATAL_ERROR "openal32.dll not found beside SFML (${SFML_DIR}); set OV_OPENAL_DLL")
endif()
