#include "ViewAccessible.h"

#include <QAccessibleEvent>
#include <QWidget>

#include <utility>

#include "CString.h"
#include "CView.h"
#include "DrawingAhead.h"
#include "QtString.h"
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
    DrawingAhead::FinishAll();
    if (kind == QAccessible::Name)
        return *(m_toldName = utf8::ToQString(pView->GetAccessibleName().view()));
    return *(m_toldDescription = utf8::ToQString(pView->GetAccessibleDescription().view()));
}

void ViewAccessible::TellChanges()
{
    const std::pair<QAccessible::Text, QAccessible::Event> texts[] = {
        {QAccessible::Name, QAccessible::NameChanged},
        {QAccessible::Description, QAccessible::DescriptionChanged},
    };
    for (const auto& [kind, change] : texts) {
        const std::optional<QString> told = kind == QAccessible::Name ? m_toldName : m_toldDescription;
        if (!told || text(kind) == *told)
            continue;
        QAccessibleEvent event(this, change);
        QAccessible::updateAccessibility(&event);
    }
}
