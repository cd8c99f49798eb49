# The server addresses are built into the programs as text and handed to the resolver as they are.
# The resolver reads an octet with a leading zero as octal ("010" is 8) or not at all ("080"), so
# such an address names another host or none: only plain dotted decimal is accepted.

# Sets `out` to why `value` is not a plain dotted IPv4 address, or to "" when it is one.
function(pylo_host_setting_error out value)
    if(NOT value MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
        set(${out} "'${value}' is not a dotted IPv4 address such as 10.0.0.5" PARENT_SCOPE)
        return()
    endif()
    foreach(octet ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
        if(octet MATCHES "^0[0-9]")
            set(${out} "the octet ${octet} of '${value}' has a leading zero, \
which the resolver reads as octal or refuses: write the address without leading zeros" PARENT_SCOPE)
            return()
        endif()
        string(LENGTH "${octet}" digits)
        if(digits GREATER 3 OR octet GREATER 255)
            set(${out} "${octet} in '${value}' is not an octet (0 to 255)" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# Stops the configuration when the cache variable `setting` does not hold a plain dotted address.
function(pylo_check_host_setting setting)
    pylo_host_setting_error(error "${${setting}}")
    if(error)
        message(FATAL_ERROR "${setting}: ${error}")
    endif()
endfunction()
