# The C runtime's number conversions, independent of the C locale.
target_sources(sinelog_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CrtConvert.h
  ${CMAKE_CURRENT_LIST_DIR}/CrtConvert.cpp
)
