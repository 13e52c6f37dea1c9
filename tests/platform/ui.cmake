# UI area: dialogs and data exchange, bars, printing; all on Qt's offscreen platform, against the
# tests' own resources.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets PrintSupport)

function(sinelog_ui_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE sinelog_test_resources sinelog_docview sinelog_resources sinelog_testing sinelog_test_widgets sinelog_test_main Qt6::Widgets Qt6::PrintSupport Qt6::Test GTest::gtest)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${SINELOG_TEST_ENV}" TIMEOUT ${SINELOG_TEST_TIMEOUT})
endfunction()

sinelog_ui_test(test_platform_ui_dialog
  ${CMAKE_CURRENT_LIST_DIR}/ui/DialogLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/FileDialogStateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/DataExchangeTest.cpp)
sinelog_ui_test(test_platform_ui_bars
  ${CMAKE_CURRENT_LIST_DIR}/ui/ToolBarRecordTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/PictureReadersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/BarsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/FloatingBarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/BarDragTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.cpp)
sinelog_ui_test(test_platform_ui_menus
  ${CMAKE_CURRENT_LIST_DIR}/ui/MenuAccessibleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/MenuKeyboardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/RecentFileLabelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.cpp)
sinelog_ui_test(test_platform_ui_views
  ${CMAKE_CURRENT_LIST_DIR}/ui/DrawAheadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/BackingStorePagesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.cpp)
sinelog_ui_test(test_platform_ui_printing
  ${CMAKE_CURRENT_LIST_DIR}/ui/PrintingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.cpp)
sinelog_ui_test(test_platform_ui_owner
  ${CMAKE_CURRENT_LIST_DIR}/ui/DialogOwnerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/WindowPlacementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TestFrame.cpp)

# Floating and docking by drag (with the server's own pointer, through xdotool) and the server's
# lock indicators need a real window system.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME test_platform_ui_bars_x11
           COMMAND ${XVFB_RUN} -a $<TARGET_FILE:test_platform_ui_bars>
                   --gtest_filter=ToolBar.FloatsWhenDraggedOffByItsGripper:FloatingToolBar.*:BarDrag.*:StatusBar.ServerIndicatorsShowLocksSwitchedInOtherWindows:StatusBar.ScrollLockPressedHereShowsWhereTheServersMapNeverLightsIt)
  set_tests_properties(test_platform_ui_bars_x11 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/sinelog-test-bus" TIMEOUT ${SINELOG_TEST_TIMEOUT}
                       LABELS x11)
endif()

# The windows' placement once more on small and large offscreen screens at several scale factors.
foreach(screen 800x600 1280x1024 3840x2160)
  foreach(scale 1 1.5 2)
    add_test(NAME test_platform_ui_placement_${screen}_at_${scale}
             COMMAND test_platform_ui_owner --gtest_filter=WindowPlacement.*)
    set_tests_properties(test_platform_ui_placement_${screen}_at_${scale} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/ui/screens/${screen}.json;QT_SCALE_FACTOR=${scale}"
      TIMEOUT ${SINELOG_TEST_TIMEOUT})
  endforeach()
endforeach()
