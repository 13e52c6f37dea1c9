#include "AccessibleFactory.h"

#include <QAccessible>
#include <QAction>
#include <QWidget>

#include "CView.h"
#include "MenuItemAccessible.h"
#include "ViewAccessible.h"
#include "WidgetOf.h"

namespace {

QAccessibleInterface* FrameworkAccessible(const QString& className, QObject* pObject)
{
    // Qt asks once for each class from the object's own down to QObject; only the first answers.
    // What is returned belongs to Qt's cache of interfaces, which deletes it with its object.
    if (pObject == nullptr || className != QLatin1String(pObject->metaObject()->className()))
        return nullptr;
    if (auto* pAction = qobject_cast<QAction*>(pObject)) {
        QWidget* pOwner = accessibility::MenuOwnerOf(pAction);
        return pOwner != nullptr ? new MenuItemAccessible(pOwner, pAction) : nullptr;
    }
    if (auto* pWidget = qobject_cast<QWidget*>(pObject)) {
        if (dynamic_cast<CView*>(native::WndOfWidget(pWidget)) != nullptr)
            return new ViewAccessible(pWidget);
    }
    return nullptr;
}

}  // namespace

void accessibility::InstallFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&FrameworkAccessible);
        return true;
    }();
    (void)installed;
}

void accessibility::TellViewChanged(CView* pView)
{
    // Asking for the interface makes one, which is wasted while no reader listens.
    QWidget* pWidget = native::WidgetOf(pView);
    if (pWidget == nullptr || !QAccessible::isActive())
        return;
    if (auto* pAccessible = dynamic_cast<ViewAccessible*>(QAccessible::queryAccessibleInterface(pWidget)))
        pAccessible->TellChanges();
}
