#include "ViewAccessible.h"

#include <QAccessibleEvent>
#include <QWidget>

#include "CString.h"
#include "CView.h"
#include "QtString.h"
#include "ViewWidget.h"
#include "WidgetOf.h"

ViewAccessible::ViewAccessible(QWidget* pWidget) : QAccessibleWidget(pWidget, QAccessible::Chart) {}

CView* ViewAccessible::View() const
{
    return dynamic_cast<CView*>(native::WndOfWidget(widget()));
}

QString ViewAccessible::text(QAccessible::Text kind) const
{
    CView* pView = View();
    if (pView == nullptr || (kind != QAccessible::Name && kind != QAccessible::Description))
        return QAccessibleWidget::text(kind);
    // The view's code must not run while its first picture is still being drawn on another thread.
    AfxFinishDrawingAhead(widget()->window());
    if (kind == QAccessible::Name) {
        m_strToldName = utf8::ToQString(pView->GetAccessibleName().view());
        return m_strToldName;
    }
    m_strToldDescription = utf8::ToQString(pView->GetAccessibleDescription().view());
    return m_strToldDescription;
}

void ViewAccessible::TellChanges()
{
    const QString name = m_strToldName;
    const QString description = m_strToldDescription;
    if (text(QAccessible::Name) != name) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (text(QAccessible::Description) != description) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}
