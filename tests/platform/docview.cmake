# Core area: run-time classes, routing and command state, documents and files, start-up,
# recent files, command line, frame menus; all on Qt's offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

function(sinelog_core_test name)
  add_executable(${name} ${ARGN}
    ${CMAKE_CURRENT_SOURCE_DIR}/core/CoreTestMain.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/core/CoreFixtures.h
    ${CMAKE_CURRENT_SOURCE_DIR}/core/CoreFixtures.cpp)
  if(TARGET sinelog_res)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:sinelog_res>)
  endif()
  target_link_libraries(${name} PRIVATE sinelog_platform Qt6::Widgets Qt6::Test GTest::gtest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." PROPERTIES ENVIRONMENT "${SINELOG_TEST_ENV}" TIMEOUT 60)
endfunction()

sinelog_core_test(test_platform_core_objects
  ${CMAKE_CURRENT_SOURCE_DIR}/core/RuntimeClassTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/CommandLineTest.cpp)
sinelog_core_test(test_platform_core_routing
  ${CMAKE_CURRENT_SOURCE_DIR}/core/RoutingTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/FrameMenuTest.cpp)
sinelog_core_test(test_platform_core_documents
  ${CMAKE_CURRENT_SOURCE_DIR}/core/AtomicFileTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/DocumentTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/OpenBadPathTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/RecentFileTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/SettingsFileTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/StartupTest.cpp)
