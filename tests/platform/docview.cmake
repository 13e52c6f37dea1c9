# Document/view area: run-time classes, routing and command state, documents and files, start-up,
# recent files, command line, frame menus; all on Qt's offscreen platform, against the tests' own resources.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

function(sinelog_docview_test name)
  add_executable(${name} ${ARGN}
    ${CMAKE_CURRENT_SOURCE_DIR}/docview/CoreFixtures.h
    ${CMAKE_CURRENT_SOURCE_DIR}/docview/CoreFixtures.cpp)
  target_link_libraries(${name} PRIVATE sinelog_test_resources sinelog_docview sinelog_testing sinelog_test_support sinelog_test_main Qt6::Widgets Qt6::Test GTest::gtest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." PROPERTIES ENVIRONMENT "${SINELOG_TEST_ENV}" TIMEOUT ${SINELOG_TEST_TIMEOUT})
endfunction()

sinelog_docview_test(test_platform_docview_objects
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/RuntimeClassTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/BuiltInIconStyleTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/PlatformStartGuardTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/CommandLineTest.cpp)
sinelog_docview_test(test_platform_docview_routing
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/RoutingTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/FrameMenuTest.cpp)
sinelog_docview_test(test_platform_docview_documents
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/AtomicFileTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/DocumentTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/OpenBadPathTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/RecentFileTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/SessionEndTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/SettingsFileTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/docview/StartupTest.cpp)

# The file writer under signals and threads, on processes of its own that use the writer alone.
add_executable(concurrent_writers ${CMAKE_CURRENT_SOURCE_DIR}/docview/ConcurrentWriters.cpp
                                  ${CMAKE_CURRENT_SOURCE_DIR}/docview/ConcurrentWriters.h)
target_link_libraries(concurrent_writers PRIVATE sinelog_base)
add_executable(test_platform_base_writer_signals ${CMAKE_CURRENT_SOURCE_DIR}/docview/AtomicFileSignalsTest.cpp)
target_link_libraries(test_platform_base_writer_signals PRIVATE sinelog_test_support GTest::gtest_main)
target_compile_definitions(test_platform_base_writer_signals PRIVATE CONCURRENT_WRITERS="$<TARGET_FILE:concurrent_writers>")
add_dependencies(test_platform_base_writer_signals concurrent_writers)
gtest_discover_tests(test_platform_base_writer_signals DISCOVERY_MODE PRE_TEST TEST_PREFIX "test_platform_base_writer_signals."
                     PROPERTIES TIMEOUT ${SINELOG_TEST_TIMEOUT})
