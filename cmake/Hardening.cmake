# The hardening Debian builds its packages with (dpkg-buildflags with every hardening feature:
# the stack protector and its clash protection, fortified functions, read-only relocations,
# immediate binding), for every target of a build that makes a Debian package. The flags that
# choose optimisation, debug information and file prefixes stay the build type's own.
include_guard(GLOBAL)

find_program(OV_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT OV_DPKG_BUILDFLAGS)
    return()
endif()

function(ov_debian_flags kind out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${OV_DPKG_BUILDFLAGS} --get ${kind} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

ov_debian_flags(CPPFLAGS OV_HARDENING_CPPFLAGS)
ov_debian_flags(CXXFLAGS OV_HARDENING_CXXFLAGS)
ov_debian_flags(LDFLAGS OV_HARDENING_LDFLAGS)
# Fortified functions need the optimiser; a Debug build goes without them.
foreach(flag ${OV_HARDENING_CPPFLAGS})
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
    else()
        add_compile_options(${flag})
    endif()
endforeach()
add_compile_options(${OV_HARDENING_CXXFLAGS})
add_link_options(${OV_HARDENING_LDFLAGS})
