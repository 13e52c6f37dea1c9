# Device-context tests: mapping, selections, recording, strings and bitmaps without Qt;
# rendering and export on Qt's offscreen platform. Both bring their own resource module.
set(gdi_test_dir ${CMAKE_CURRENT_LIST_DIR}/gdi)

add_executable(test_platform_gdi
  ${gdi_test_dir}/MappingTest.cpp
  ${gdi_test_dir}/SelectionTest.cpp
  ${gdi_test_dir}/RecordingTest.cpp
  ${gdi_test_dir}/CStringTest.cpp
  ${gdi_test_dir}/PrintableTextTest.cpp
  ${gdi_test_dir}/BackgroundWorkTest.cpp
  ${gdi_test_dir}/BitmapTest.cpp
  ${gdi_test_dir}/IconFileTest.cpp
  ${gdi_test_dir}/LinePixelsTest.cpp
  ${gdi_test_dir}/FaceTablesTest.cpp
  ${gdi_test_dir}/PixelMemoryTest.cpp
  ${gdi_test_dir}/SparseDeflateTest.cpp
  ${gdi_test_dir}/PdfTargetTest.cpp
  ${gdi_test_dir}/TrueTypeFaceTest.cpp
)
# The deflate compressor's test inflates what it writes with zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(test_platform_gdi PRIVATE sinelog_gdi sinelog_test_resources sinelog_testing sinelog_test_support ZLIB::ZLIB GTest::gtest_main)
gtest_discover_tests(test_platform_gdi TEST_PREFIX "gdi." DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT ${SINELOG_TEST_ENV} TIMEOUT ${SINELOG_TEST_TIMEOUT})

add_executable(test_platform_gdi_render
  ${gdi_test_dir}/HeadlessEnvironment.cpp
  ${gdi_test_dir}/RenderTest.cpp
  ${gdi_test_dir}/ExportTest.cpp
  ${gdi_test_dir}/PdfExportTest.cpp
  ${gdi_test_dir}/PngEncoderTest.cpp
  ${gdi_test_dir}/MemoryPagesTest.cpp
  ${gdi_test_dir}/FaceFilesTest.cpp
  ${gdi_test_dir}/RasterTargetTest.cpp
  ${gdi_test_dir}/TextRasterTest.cpp
)
# The encoder's test checks its files with zlib's own checksums and inflater.
find_package(ZLIB REQUIRED)
target_link_libraries(test_platform_gdi_render PRIVATE sinelog_gdi_qt sinelog_test_resources sinelog_testing sinelog_test_support Qt6::Gui ZLIB::ZLIB GTest::gtest_main)
gtest_discover_tests(test_platform_gdi_render TEST_PREFIX "gdi_render." DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT ${SINELOG_TEST_ENV} TIMEOUT ${SINELOG_TEST_TIMEOUT})

# A session that starts Qt itself, in a process of its own.
add_executable(test_platform_gdi_session
  ${gdi_test_dir}/HeadlessSessionTest.cpp
)
target_link_libraries(test_platform_gdi_session PRIVATE sinelog_gdi_qt sinelog_test_resources sinelog_testing sinelog_test_support Qt6::Core GTest::gtest_main)
gtest_discover_tests(test_platform_gdi_session TEST_PREFIX "gdi_session." DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT ${SINELOG_TEST_ENV} TIMEOUT ${SINELOG_TEST_TIMEOUT})
