# Device-context tests: mapping, selections, recording, strings and bitmaps without Qt;
# rendering and export on Qt's offscreen platform. Both bring their own resource module.
set(dc_test_dir ${CMAKE_CURRENT_LIST_DIR}/dc)

add_executable(test_platform_dc
  ${dc_test_dir}/TestBmp.cpp
  ${dc_test_dir}/TestResources.cpp
  ${dc_test_dir}/MappingTest.cpp
  ${dc_test_dir}/SelectionTest.cpp
  ${dc_test_dir}/RecordingTest.cpp
  ${dc_test_dir}/CStringTest.cpp
  ${dc_test_dir}/BitmapTest.cpp
)
target_link_libraries(test_platform_dc PRIVATE sinelog_platform GTest::gtest_main)
gtest_discover_tests(test_platform_dc TEST_PREFIX "dc." DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT ${SINELOG_TEST_ENV})

add_executable(test_platform_dc_render
  ${dc_test_dir}/TestBmp.cpp
  ${dc_test_dir}/TestResources.cpp
  ${dc_test_dir}/HeadlessEnvironment.cpp
  ${dc_test_dir}/RenderTest.cpp
  ${dc_test_dir}/ExportTest.cpp
  ${dc_test_dir}/PngEncoderTest.cpp
)
target_link_libraries(test_platform_dc_render PRIVATE sinelog_platform Qt6::Gui GTest::gtest_main)
gtest_discover_tests(test_platform_dc_render TEST_PREFIX "dc_render." DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT ${SINELOG_TEST_ENV})

# A session that starts Qt itself, in a process of its own.
add_executable(test_platform_dc_session
  ${dc_test_dir}/TestBmp.cpp
  ${dc_test_dir}/TestResources.cpp
  ${dc_test_dir}/HeadlessSessionTest.cpp
)
target_link_libraries(test_platform_dc_session PRIVATE sinelog_platform Qt6::Core GTest::gtest_main)
gtest_discover_tests(test_platform_dc_session TEST_PREFIX "dc_session." DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT ${SINELOG_TEST_ENV})
