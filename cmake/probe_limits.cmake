# The probe's limits as the build sees them: read from probe/probe_limits.h, the one place they are
# written, so that the tests' CTest time-outs follow a changed limit. A limit this cannot read (not
# a plain whole number, or seconds no longer counted in std::chrono::seconds) stops the configure
# with its name, rather than leaving a time-out that silently assumes the old value.
set(PYLO_PROBE_LIMITS_HEADER ${PROJECT_SOURCE_DIR}/probe/probe_limits.h)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PYLO_PROBE_LIMITS_HEADER})

# pylo_probe_limit(NAME OUT_VAR): the value of NAME, written "inline constexpr int NAME = N;" (a
# count) or "inline constexpr std::chrono::seconds NAME{N};" (seconds), into OUT_VAR.
function(pylo_probe_limit name out_var)
    file(READ ${PYLO_PROBE_LIMITS_HEADER} header)
    if(header MATCHES "inline constexpr int ${name} = ([0-9]+);")
        set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
    elseif(header MATCHES "inline constexpr std::chrono::seconds ${name}\\{([0-9]+)\\};")
        set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
        message(FATAL_ERROR "${PYLO_PROBE_LIMITS_HEADER}: cannot read the limit ${name} as "
                "'inline constexpr int ${name} = N;' or 'inline constexpr std::chrono::seconds ${name}{N};'. "
                "The tests' time-outs are derived from it (cmake/probe_limits.cmake): write it in one of "
                "these forms, or change how the time-outs are derived.")
    endif()
endfunction()
