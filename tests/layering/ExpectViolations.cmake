# Runs the include check over a small tree with one planted crossing of each rule and fails
# unless the check fails and reports exactly the expected lines, so a check that lets
# everything pass cannot go unnoticed.
#
#   cmake -DCHECKER=<CheckIncludes.cmake> -DFIXTURE=<tree> -P ExpectViolations.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECKER}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the include check passed a tree with forbidden includes:\n${out}${err}")
endif()
string(REGEX MATCHALL "[^\n]*: [^\n]*" reported "${err}")
list(FILTER reported EXCLUDE REGEX "^CMake Error|forbidden include")
file(STRINGS ${FIXTURE}/expected.txt expected)
list(SORT reported)
list(SORT expected)
if(NOT reported STREQUAL expected)
  list(JOIN expected "\n  " e)
  list(JOIN reported "\n  " r)
  message(FATAL_ERROR "expected:\n  ${e}\nreported:\n  ${r}")
endif()
list(LENGTH expected n)
message(STATUS "The include check caught all ${n} planted crossings and nothing else")
