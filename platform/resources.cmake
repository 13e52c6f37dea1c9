# Resources area: finding the program's resource tables by id.
target_sources(sinelog_platform PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/ResourceLookup.h
  ${CMAKE_CURRENT_SOURCE_DIR}/ResourceLookup.cpp
)
