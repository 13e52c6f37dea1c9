# UI area: dialogs and data exchange, bars, printing; all on Qt's offscreen platform, against the
# tests' own resources.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets PrintSupport)

function(sinelog_ui_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE sinelog_test_resources sinelog_ui sinelog_docview sinelog_resources sinelog_testing sinelog_test_widgets sinelog_test_main Qt6::Widgets Qt6::PrintSupport Qt6::Test GTest::gtest)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${SINELOG_TEST_ENV}" TIMEOUT ${SINELOG_TEST_TIMEOUT})
endfunction()

sinelog_ui_test(test_platform_ui_dialog
  ${CMAKE_CURRENT_LIST_DIR}/ui/DialogLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/DataExchangeTest.cpp)
sinelog_ui_test(test_platform_ui_bars
  ${CMAKE_CURRENT_LIST_DIR}/ui/ToolBarRecordTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/BarsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.cpp)
sinelog_ui_test(test_platform_ui_menus
  ${CMAKE_CURRENT_LIST_DIR}/ui/MenuKeyboardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/RecentFileLabelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.cpp)
sinelog_ui_test(test_platform_ui_printing
  ${CMAKE_CURRENT_LIST_DIR}/ui/PrintingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.cpp)
sinelog_ui_test(test_platform_ui_owner
  ${CMAKE_CURRENT_LIST_DIR}/ui/DialogOwnerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.cpp)

# Floating by drag and the server's lock indicators need a real window system.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME test_platform_ui_bars_x11
           COMMAND ${XVFB_RUN} -a $<TARGET_FILE:test_platform_ui_bars>
                   --gtest_filter=ToolBar.FloatsWhenDraggedOffByItsGripper:StatusBar.ServerIndicatorsShowLocksSwitchedInOtherWindows:StatusBar.ScrollLockPressedHereShowsWhereTheServersMapNeverLightsIt)
  set_tests_properties(test_platform_ui_bars_x11 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT ${SINELOG_TEST_TIMEOUT})
endif()
