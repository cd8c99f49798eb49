# Windows programs are shipped without their debug information (the static C++ runtime and
# wxWidgets bring megabytes of it). The symbols are kept apart for a debugger, in PROGRAM.debug
# beside the program, which the program names through a debug link; the installer takes only the
# program. A build given a certificate signs it too (cmake/authenticode.cmake).

# Strips the program of `target` once it is linked, its symbols going to a .debug file beside it;
# then signs it, if the build signs: after the stripping, which would break the signature. objcopy
# writes a PE time stamp of its own, the clock's unless SOURCE_DATE_EPOCH gives one. The stripped
# program is laid out as a signature taken off leaves it (pe-layout-for-signing), so that anyone
# can compare a signed download, its signature removed, with an unsigned rebuild.
function(pylo_ship_stripped target)
    set(program $<TARGET_FILE:${target}>)
    pylo_sign_commands(sign ${program})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${PYLO_WITH_EPOCH} ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${program}.debug
        COMMAND ${PYLO_WITH_EPOCH} ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${program}.debug ${program}
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/pe-layout-for-signing ${program}
        ${sign}
        COMMENT "Stripping ${target}; its symbols go to a .debug file beside it"
        VERBATIM)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PYLO_SIGN_DEPENDS} ${PYLO_EPOCH_FILE})
endfunction()
