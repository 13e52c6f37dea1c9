/*
 * Presents one QAction, as shown by one menu or menu bar, to Qt's accessibility layer, and takes
 * apart the item text that holds its name, mnemonic and accelerator hint. The parsing functions
 * keep no state, and the item calls them again at each query, so a changed action text shows at
 * the next one. Position and highlight are asked of the owner widget, because an action has
 * neither by itself; enabled, checked and menu state come from the action.
 */
#include "MenuItemAccessible.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

QChar accessibility::MenuItemMnemonic(const QString& text)
{
    // Stopping one short of the end keeps text[i + 1] in range, so a lone "&" at the very end
    // marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1];
        // Steps over the second "&" of a pair, so that it isn't taken for a mark: in "A&&&B" the
        // first two are skipped and the third gives B.
        ++i;
    }
    return {};
}

QString accessibility::MenuItemName(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QString label = tab < 0 ? text : text.left(tab);
    QString name;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == QLatin1Char('&')) {
            if (i + 1 >= label.size())
                break;
            // The character after a mark is appended unexamined, which serves both cases: "&File"
            // gives "File" and "A&&B" gives "A&B".
            ++i;
        }
        name.append(label[i]);
    }
    return name;
}

QString accessibility::MenuItemAcceleratorHint(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : text.mid(tab + 1).trimmed();
}

QWidget* accessibility::MenuOwnerOf(QAction* pAction)
{
    // An action can be added to other widgets too, such as tool bars; the first menu or menu bar
    // found is returned.
    for (QObject* pObject : pAction->associatedObjects()) {
        if (qobject_cast<QMenu*>(pObject) || qobject_cast<QMenuBar*>(pObject))
            return static_cast<QWidget*>(pObject);
    }
    return nullptr;
}

MenuItemAccessible::MenuItemAccessible(QWidget* pOwner, QAction* pAction) : m_pOwner(pOwner), m_pAction(pAction) {}

bool MenuItemAccessible::isValid() const
{
    // A QPointer turns null when its object is destroyed, so this becomes false once either the
    // owner or the action is gone.
    return m_pOwner && m_pAction;
}

QObject* MenuItemAccessible::object() const
{
    return m_pAction;
}

QAccessibleInterface* MenuItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_pOwner.data());
}

QAccessibleInterface* MenuItemAccessible::child(int nIndex) const
{
    // A drop-down hangs below the item that opens it.
    if (nIndex == 0 && m_pAction && m_pAction->menu())
        return QAccessible::queryAccessibleInterface(m_pAction->menu());
    return nullptr;
}

int MenuItemAccessible::childCount() const
{
    return m_pAction && m_pAction->menu() ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* pChild) const
{
    // Compares the objects behind the interfaces, and agrees with child: the drop-down is index 0,
    // anything else is -1.
    return pChild && m_pAction && m_pAction->menu() && pChild->object() == m_pAction->menu() ? 0 : -1;
}

QAccessibleInterface* MenuItemAccessible::childAt(int x, int y) const
{
    QAccessibleInterface* pMenu = child(0);
    return pMenu && pMenu->rect().contains(x, y) ? pMenu : nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text kind) const
{
    if (!m_pAction)
        return {};
    switch (kind) {
    case QAccessible::Name:
        return accessibility::MenuItemName(m_pAction->text());
    case QAccessible::Description:
        return m_pAction->statusTip();
    case QAccessible::Accelerator:
        return Accelerator();
    default:
        return {};
    }
}

void MenuItemAccessible::setText(QAccessible::Text, const QString&) {}

QRect MenuItemAccessible::rect() const
{
    if (!isValid())
        return {};
    QRect area;
    if (auto* pBar = qobject_cast<QMenuBar*>(m_pOwner.data()))
        area = pBar->actionGeometry(m_pAction);
    else if (auto* pMenu = qobject_cast<QMenu*>(m_pOwner.data()))
        area = pMenu->actionGeometry(m_pAction);
    // actionGeometry is relative to the owner, while screen coordinates are wanted: an item at
    // (40, 0) in a bar whose corner is at (100, 200) is reported at (140, 200).
    return area.translated(m_pOwner->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemAccessible::role() const
{
    return m_pAction && m_pAction->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    if (!m_pOwner->isVisible() || !m_pAction->isVisible())
        state.invisible = true;
    QAction* pActive = nullptr;
    if (auto* pBar = qobject_cast<QMenuBar*>(m_pOwner.data()))
        pActive = pBar->activeAction();
    else if (auto* pMenu = qobject_cast<QMenu*>(m_pOwner.data()))
        pActive = pMenu->activeAction();
    // The highlighted item counts as focused. The action isn't null here, so an owner without an
    // active item never matches.
    state.focused = pActive == m_pAction;
    state.hotTracked = m_pOwner->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    state.disabled = m_pAction->isSeparator() || !m_pAction->isEnabled();
    state.checkable = m_pAction->isCheckable();
    state.checked = m_pAction->isChecked();
    return state;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void*, since the second base class lies at
    // another address than the object itself.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    if (!m_pAction || m_pAction->isSeparator())
        return {};
    return {m_pAction->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName)
{
    if (!isValid() || !m_pAction->isEnabled())
        return;
    if (actionName == pressAction()) {
        // Handlers connected to the action may run inside this call and destroy it, so nothing of
        // the item is read afterwards.
        m_pAction->trigger();
        return;
    }
    if (actionName != showMenuAction() || !m_pAction->menu())
        return;
    // Asking again while the drop-down is open closes it.
    if (m_pAction->menu()->isVisible())
        m_pAction->menu()->hide();
    else if (auto* pBar = qobject_cast<QMenuBar*>(m_pOwner.data()))
        pBar->setActiveAction(m_pAction);
    else if (auto* pMenu = qobject_cast<QMenu*>(m_pOwner.data()))
        pMenu->setActiveAction(m_pAction);
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (!m_pAction || !actionNames().contains(actionName))
        return {};
    const QChar mnemonic = accessibility::MenuItemMnemonic(m_pAction->text());
    const QString accelerator = Accelerator();
    if (mnemonic.isNull() && accelerator.isEmpty())
        return {};
    // The mnemonic is made upper case below because Qt's letter keys have the codes of capitals:
    // both "&File" and "&file" give Alt+F.
    const QString mnemonicKey =
        mnemonic.isNull()
            ? QString()
            : QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(mnemonic.toUpper().unicode())))
                  .toString(QKeySequence::NativeText);
    // A missing mnemonic still fills its place, so "Save\tCtrl+S" gives two empty strings and then
    // "Ctrl+S".
    return {mnemonicKey, QString(), accelerator};
}

// Callers check m_pAction first, as it is used here without a test.
QString MenuItemAccessible::Accelerator() const
{
    // The hint of the menu's own text is what the item shows; an action's own shortcut otherwise.
    const QString hint = accessibility::MenuItemAcceleratorHint(m_pAction->text());
    return hint.isEmpty() ? m_pAction->shortcut().toString(QKeySequence::NativeText) : hint;
}
