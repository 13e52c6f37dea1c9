# Runs a check over a small tree with one planted violation of each rule and fails unless the
# check fails and reports exactly the expected lines, so a check that lets everything pass
# cannot go unnoticed. NAME and WORDS, when given, are passed on to the check.
#
#   cmake -DCHECKER=<Check….cmake> -DFIXTURE=<tree> [-DEXPECTED=<file>] [-DNAME=… -DWORDS=…] -P ExpectViolations.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT EXPECTED)
  set(EXPECTED ${FIXTURE}/expected.txt)
endif()
set(args)
if(NAME)
  list(APPEND args -DNAME=${NAME} -DWORDS=${WORDS})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} ${args} -P ${CHECKER}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with planted violations:\n${out}${err}")
endif()
string(REGEX MATCHALL "[^\n]*: [^\n]*" reported "${err}")
list(FILTER reported EXCLUDE REGEX "^CMake Error|forbidden include")
file(STRINGS ${EXPECTED} expected)
list(SORT reported)
list(SORT expected)
if(NOT reported STREQUAL expected)
  list(JOIN expected "\n  " e)
  list(JOIN reported "\n  " r)
  message(FATAL_ERROR "expected:\n  ${e}\nreported:\n  ${r}")
endif()
list(LENGTH expected n)
message(STATUS "The check caught all ${n} planted violations and nothing else")
