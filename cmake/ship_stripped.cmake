# Windows programs are shipped without their debug information (the static C++ runtime and
# wxWidgets bring megabytes of it). The symbols are kept apart for a debugger, in PROGRAM.debug
# beside the program, which the program names through a debug link; the installer takes only the
# program.

# Strips the program of `target` once it is linked, its symbols going to a .debug file beside it.
function(pylo_ship_stripped target)
    set(program $<TARGET_FILE:${target}>)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${program}.debug
        COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${program}.debug ${program}
        COMMENT "Stripping ${target}; its symbols go to a .debug file beside it"
        VERBATIM)
endfunction()
