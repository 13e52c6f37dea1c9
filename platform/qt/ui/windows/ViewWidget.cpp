#include "ViewWidget.h"

#include <QPainter>
#include <QResizeEvent>

ViewWidget::ViewWidget(CView* pView) : m_pView(pView), m_ahead(pView)
{
    // A native window of its own, so the view can be found and measured from outside.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ViewWidget::~ViewWidget() = default;

void ViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A picture drawn ahead serves the first paint only, and only at the size it was drawn for.
    const QImage ahead = m_ahead.Take(size());
    if (width() <= 0 || height() <= 0)
        return;
    const QImage image = !ahead.isNull() ? ahead : DrawingAhead::Draw(m_pView, size());
    if (image.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(0, 0, image);
}

void ViewWidget::resizeEvent(QResizeEvent* pEvent)
{
    m_ahead.Resized(pEvent->size());
    QWidget::resizeEvent(pEvent);
}
