# Core area: run-time classes, diagnostics, message maps and command routing, application,
# document template, document, frame and view, settings and the command line.
target_sources(sinelog_platform PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/AfxMessageBox.h
  ${CMAKE_CURRENT_SOURCE_DIR}/AfxWinMain.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CArchive.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CCmdTarget.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CCmdUI.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CCommandLineInfo.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CCreateContext.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CDocTemplate.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CDocument.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CDumpContext.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CFrameWnd.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CObject.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CreateStruct.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CreationSeam.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CRuntimeClass.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CSingleDocTemplate.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CView.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CWinApp.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CWnd.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Diagnostics.h
  ${CMAKE_CURRENT_SOURCE_DIR}/FileDialog.h
  ${CMAKE_CURRENT_SOURCE_DIR}/MessageMap.h
  ${CMAKE_CURRENT_SOURCE_DIR}/WindowStyles.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CWndState.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/WidgetOf.h
)
