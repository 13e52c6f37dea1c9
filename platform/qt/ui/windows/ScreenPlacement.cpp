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
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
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

void AfxFitInsideScreen(QWidget& window, bool bPlaced)
{
    const QScreen* pScreen = ScreenOf(&window);
    if (pScreen == nullptr)
        return;
    const QRect current = window.geometry();
    const CRect fitted = AfxFitRectInside(ToCRect(current), ClientArea(window, nullptr, pScreen));
    if (!bPlaced && fitted.Width() == current.width() && fitted.Height() == current.height())
        return;
    window.setGeometry(ToQRect(fitted));
}

void AfxPlaceOverOwner(QWidget& window, const QWidget* pOwner)
{
    const QWidget* pOwnerWindow = pOwner != nullptr ? pOwner->window() : nullptr;
    const QScreen* pScreen = ScreenOf(pOwnerWindow);
    if (pScreen == nullptr)
        return;
    const QRect over = pOwnerWindow != nullptr ? pOwnerWindow->frameGeometry() : pScreen->availableGeometry();
    const QSize size = window.size();
    window.setGeometry(ToQRect(AfxCentreRectOver(CSize(size.width(), size.height()), ToCRect(over),
                                                 ClientArea(window, pOwnerWindow, pScreen))));
}
