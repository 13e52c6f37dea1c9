# UI area: dialogs from templates and data exchange, tool bar and status bar with docking,
# printing and print preview.
find_package(X11 REQUIRED)

target_sources(sinelog_platform PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/CControlBar.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CControlBar.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CDataExchange.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CDataExchange.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CDialog.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CDialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CFrameWndDocking.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ControlBarStyles.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CPrintInfo.h
  ${CMAKE_CURRENT_SOURCE_DIR}/CStatusBar.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CStatusBar.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CToolBar.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CToolBar.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CViewPrinting.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CWinAppPrintSetup.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DataExchange.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/DataExchange.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ToolBarRecord.h
  ${CMAKE_CURRENT_SOURCE_DIR}/ToolBarRecord.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/AppPrinter.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/AppPrinter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/BarDocking.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/BarDocking.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CDialogState.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/ClassicGroupBox.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/ClassicGroupBox.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CStatusBarPane.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/CStatusBarState.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/DialogBuilder.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/DialogBuilder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/DialogStyles.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/DialogUnits.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/DialogUnits.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/IdleTextLabel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/IdleTextLabel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/KeyLocks.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/KeyLockState.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/KeyLockState.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/MaxCharsValidator.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/MaxCharsValidator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/PagePrinting.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/PagePrinting.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/TemplateDialog.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/TemplateDialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/ToolBarImages.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/ToolBarImages.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/X11Indicators.h
  ${CMAKE_CURRENT_SOURCE_DIR}/qt/X11Indicators.cpp
)
# The key-lock indicators ask the X server directly; Xlib stays private to the framework.
target_link_libraries(sinelog_platform PRIVATE X11::X11)
