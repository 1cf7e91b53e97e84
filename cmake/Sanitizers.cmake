# In sanitizer builds, programs that open a window keep Mesa's software GL driver loaded to
# the end (tests/support/GlDriverPin.cpp), so that LeakSanitizer can name the driver's own
# allocations and the suppressions in tests/support/lsan.supp match them.
function(ov_pin_gl_driver target)
    if(OV_SANITIZE)
        target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/GlDriverPin.cpp)
        target_compile_definitions(${target} PRIVATE OV_SANITIZE)
        target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
    endif()
endfunction()
