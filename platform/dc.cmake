# Device context, strings, geometry and the export surfaces.
target_sources(sinelog_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CGdiObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBrush.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDC.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingDC.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt/FileExport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngEncoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt/HeadlessSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt/FontResolver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt/PainterTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt/PainterDC.cpp
)

# The PNG export's own encoder compresses with zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(sinelog_platform PRIVATE ZLIB::ZLIB)
