#include "ViewWidget.h"

#include <QPainter>

#include "CDC.h"
#include "CView.h"
#include "PainterDC.h"

ViewWidget::ViewWidget(CView* pView) : m_pView(pView)
{
    // A native window of its own, so the view can be found and measured from outside.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (width() <= 0 || height() <= 0)
        return;
    // The same rendering as the PNG export, so the window shows exactly what is exported.
    const QImage image = RenderToImage(width(), height(), [this](CDC* pDC) { m_pView->OnDraw(pDC); });
    if (image.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(0, 0, image);
}
