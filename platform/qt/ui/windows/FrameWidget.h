// The main window of a CFrameWnd: asks the frame before it closes (private to the framework).
#pragma once

#include <QMainWindow>

class FrameWidget : public QMainWindow {
public:
    FrameWidget() = default;

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    // The first time, the window is fitted once more, now that it is about to be shown.
    void showEvent(QShowEvent* pEvent) override;
    // The window manager frames the window after it is shown; each new frame is fitted inside
    // the screen, title bar included, once, whether the frame came with a move, a new size or
    // only with the window's first exposure.
    void moveEvent(QMoveEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void FitNewFrame();

    bool m_bShown = false;
    QMargins m_fittedFrame;
};
