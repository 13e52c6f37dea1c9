# The whole program in-process, one child process per start-up: the application object and all.
add_executable(test_app_program ${CMAKE_CURRENT_LIST_DIR}/ProgramStartupTest.cpp ${PROJECT_SOURCE_DIR}/app/Sinelog.cpp)
target_link_libraries(test_app_program PRIVATE sinelog_windows sinelog_res sinelog_dialog_driver GTest::gtest_main Qt6::Widgets)
gtest_discover_tests(test_app_program TEST_PREFIX test_app_program. DISCOVERY_MODE PRE_TEST
                     PROPERTIES ENVIRONMENT ${SINELOG_TEST_ENV})
