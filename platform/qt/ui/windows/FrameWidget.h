// The main window of a CFrameWnd: asks the frame before it closes (private to the framework).
#pragma once

#include <QMainWindow>

class FrameWidget : public QMainWindow {
public:
    FrameWidget() = default;

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    // The first time, the window is fitted once more, now that its frame is known.
    void showEvent(QShowEvent* pEvent) override;

private:
    bool m_bShown = false;
};
