# Core area: run-time classes, diagnostics, message maps and command routing, application,
# document template, document, frame and view, settings and the command line.
target_sources(sinelog_platform PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/AfxMessageBox.h
  ${CMAKE_CURRENT_SOURCE_DIR}/AfxWinMain.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CArchive.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CArchive.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CCmdTarget.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CCmdTarget.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CCmdUI.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CCmdUI.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CCommandLineInfo.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CCommandLineInfo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CCreateContext.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CDocTemplate.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CDocTemplate.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CDocument.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CDocument.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CDumpContext.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CDumpContext.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CFrameWnd.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CObject.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CObject.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CreateStruct.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CreationSeam.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CreationSeam.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CRuntimeClass.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CSingleDocTemplate.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CSingleDocTemplate.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CView.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CWinApp.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CWinApp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CWnd.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Diagnostics.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Diagnostics.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DocumentFile.h
  ${CMAKE_CURRENT_SOURCE_DIR}/DocumentFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/FileDialog.h
  ${CMAKE_CURRENT_SOURCE_DIR}/MessageMap.h
  ${CMAKE_CURRENT_SOURCE_DIR}/WindowStyles.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/ActionCmdUI.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/ActionCmdUI.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/AfxMessageBox.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/AfxWinMain.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/AtomicFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CFrameWnd.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CView.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CWnd.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CWndState.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/FileDialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/FrameMenus.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/FrameMenus.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/FrameWidget.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/FrameWidget.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/RecentFileStore.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/RecentFileStore.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/ViewWidget.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/ViewWidget.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/WidgetOf.h
)

# The view's printing defaults come with the printing side of the framework when it is built.
if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/CViewPrinting.cpp)
  target_sources(sinelog_platform PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/CViewPrintingDefaults.cpp)
endif()
