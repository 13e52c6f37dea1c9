#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "WindowPlacement.h"

namespace {

CRect ToCRect(const QRect& rect)
{
    return CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

QRect ToQRect(const CRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

const QScreen* ScreenOf(const QWidget* pWidget)
{
    if (pWidget != nullptr && pWidget->screen() != nullptr)
        return pWidget->screen();
    return QGuiApplication::primaryScreen();
}

QMargins FrameMarginsOf(const QWidget& window)
{
    QMargins margins = placement::FrameMargins(window);
    // At a scale factor Qt rounds the frame and the screen from device pixels to logical ones, by
    // up to half a logical pixel either way; one logical pixel more on each side keeps the frame's
    // outermost device pixels on the screen.
    if (window.devicePixelRatioF() != 1.0 && !margins.isNull())
        margins += QMargins(1, 1, 1, 1);
    return margins;
}

// The screen's available area less the window's frame, so the frame too stays on the screen.
// A window not yet made has no frame to ask, so its owner's, from the same window manager,
// stands in for it; with neither the frame counts as nothing until the window is shown.
CRect ClientArea(const QWidget& window, const QWidget* pOwner, const QScreen* pScreen)
{
    QMargins margins;
    if (window.testAttribute(Qt::WA_WState_Created))
        margins = FrameMarginsOf(window);
    else if (pOwner != nullptr)
        margins = FrameMarginsOf(*pOwner);
    return ToCRect(pScreen->availableGeometry().marginsRemoved(margins));
}

}  // namespace

QMargins placement::FrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

void placement::FitInsideScreen(QWidget& window, bool bPlaced)
{
    const QScreen* pScreen = ScreenOf(&window);
    if (pScreen == nullptr)
        return;
    const QRect current = window.geometry();
    const CRect fitted = placement::FitRectInside(ToCRect(current), ClientArea(window, nullptr, pScreen));
    if (!bPlaced && fitted.Width() == current.width() && fitted.Height() == current.height())
        return;
    window.setGeometry(ToQRect(fitted));
}

void placement::KeepFrameInsideScreen(QWidget& window)
{
    const QScreen* pScreen = ScreenOf(&window);
    if (pScreen == nullptr || !window.testAttribute(Qt::WA_WState_Created) || placement::FrameMargins(window).isNull())
        return;
    const QRect current = window.geometry();
    const QRect fitted = ToQRect(placement::FitRectInside(ToCRect(current), ClientArea(window, nullptr, pScreen)));
    if (fitted != current)
        window.setGeometry(fitted);
}

void placement::PlaceOverOwner(QWidget& window, const QWidget* pOwner)
{
    const QWidget* pOwnerWindow = pOwner != nullptr ? pOwner->window() : nullptr;
    const QScreen* pScreen = ScreenOf(pOwnerWindow);
    if (pScreen == nullptr)
        return;
    const QRect over = pOwnerWindow != nullptr ? pOwnerWindow->frameGeometry() : pScreen->availableGeometry();
    const QSize size = window.size();
    window.setGeometry(ToQRect(placement::CentreRectOver(CSize(size.width(), size.height()), ToCRect(over),
                                                         ClientArea(window, pOwnerWindow, pScreen))));
}
