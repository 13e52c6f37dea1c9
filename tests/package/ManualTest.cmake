# The manual page formats without a single groff warning, and man shows it with every section.
find_program(GROFF groff REQUIRED)
execute_process(COMMAND "${GROFF}" -man -ww -z "${MANUAL}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${MANUAL} gave status ${result}:\n${out}")
endif()
find_program(MAN man REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MAN_KEEP_FORMATTING= "${MAN}" -l "${MANUAL}"
                RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "man -l ${MANUAL} gave status ${result}: ${errors}")
endif()
foreach(part "SYNOPSIS" "COEFFICIENTS" "FILES" "EXIT STATUS" "Sinelog.ini" "--document FILE" "-pt FILE PRINTER"
             "--export OUT" "--table OUT|-" "--summary OUT|-" "max,min,range")
  string(FIND "${page}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "man -l ${MANUAL} shows no '${part}'")
  endif()
endforeach()
