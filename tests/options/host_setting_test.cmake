# cmake -DSOURCE_DIR=... -DWORK_DIR=... -P host_setting_test.cmake: the built-in server addresses
# are plain dotted decimal. A table of addresses through the check, then one wrong address through
# a real configuration of the project without the dialog, which must refuse it too.
include(${SOURCE_DIR}/cmake/check_host_setting.cmake)

# "address|what the refusal says", nothing after the bar for an address that is fine.
set(cases
    "127.80.0.1|"
    "10.0.0.5|"
    "0.0.0.0|"
    "255.255.255.255|"
    "203.0.113.7|"
    "10.0.0.0|"
    "010.0.0.5|the octet 010 of '010.0.0.5' has a leading zero"
    "127.080.000.001|the octet 080 of '127.080.000.001' has a leading zero"
    "10.0.0.000|the octet 000 of '10.0.0.000' has a leading zero"
    "10.0.0.00|the octet 00 of '10.0.0.00' has a leading zero"
    "10.0.0.0255|the octet 0255 of '10.0.0.0255' has a leading zero"
    "256.0.0.1|256 in '256.0.0.1' is not an octet"
    "10.0.0.1000|1000 in '10.0.0.1000' is not an octet"
    "99999999999999999999.0.0.1|99999999999999999999 in '99999999999999999999.0.0.1' is not an octet"
    "10.0.0|'10.0.0' is not a dotted IPv4 address"
    "10.0.0.5.6|'10.0.0.5.6' is not a dotted IPv4 address"
    "|'' is not a dotted IPv4 address"
    " 10.0.0.5|' 10.0.0.5' is not a dotted IPv4 address"
    "10.0.0.-1|'10.0.0.-1' is not a dotted IPv4 address"
    "10.0.0.0x1|'10.0.0.0x1' is not a dotted IPv4 address"
    "intranet.example|'intranet.example' is not a dotted IPv4 address"
)
set(failures 0)
foreach(case IN LISTS cases)
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} address)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${case}" ${after} -1 expected)
    pylo_host_setting_error(error "${address}")
    string(FIND "${error}" "${expected}" at)
    if(expected STREQUAL "" AND NOT error STREQUAL "")
        message(SEND_ERROR "'${address}' is refused: ${error}")
        math(EXPR failures "${failures} + 1")
    elseif(NOT expected STREQUAL "" AND NOT at EQUAL 0)
        message(SEND_ERROR "'${address}': expected a refusal '${expected}...', got '${error}'")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

# The probe-only build refuses it as well: the tests and the benchmarks use the same addresses.
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -DPYLO_WITH_WX=OFF -DPYLO_BUILD_TESTS=OFF
            -DPYLO_BUILD_BENCHMARKS=OFF -DPYLO_INTERNET_HOST=127.080.000.001
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${WORK_DIR})
string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
if(status EQUAL 0)
    message(SEND_ERROR "a build without the dialog accepts PYLO_INTERNET_HOST=127.080.000.001")
    math(EXPR failures "${failures} + 1")
elseif(NOT errors MATCHES "PYLO_INTERNET_HOST: the octet 080 of '127.080.000.001' has a leading zero")
    message(SEND_ERROR "the configuration failed, but not for the leading zero: ${errors}")
    math(EXPR failures "${failures} + 1")
endif()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} host setting case(s) failed")
endif()
message(STATUS "host settings: every case as expected")
