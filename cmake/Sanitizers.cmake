# The sanitizer build (OV_SANITIZE): every target of the project with AddressSanitizer and
# UndefinedBehaviorSanitizer, any report fatal.
if(OV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# In the sanitizer build, a program that opens a window keeps Mesa's software GL driver
# loaded to the end (GlDriverPin.cpp beside this file), so that LeakSanitizer can name the
# driver's own allocations and the suppressions in tests/support/lsan.supp match them. The
# game and the tools get it too, not only the tests: the end-to-end tests and the soak run
# the real programs of a sanitizer build. Elsewhere it adds nothing.
function(ov_pin_gl_driver target)
    if(OV_SANITIZE)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/GlDriverPin.cpp)
        target_compile_definitions(${target} PRIVATE OV_SANITIZE)
        target_link_libraries(${target} PUBLIC ${CMAKE_DL_LIBS})
    endif()
endfunction()
