# The package's version is the program's: the newest debian/changelog entry is VERSION-REVISION.
file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^sinelog \\(([^)-]+)-[0-9A-Za-z.+~]+\\) ")
  message(FATAL_ERROR "the first line of ${CHANGELOG} is not 'sinelog (VERSION-REVISION) ...': ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog is at ${CMAKE_MATCH_1} but project(VERSION) is ${VERSION}")
endif()
