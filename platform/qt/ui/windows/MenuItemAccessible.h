// What assistive technology reads of a menu item (private to the framework): its text without the
// mnemonic marks and without the accelerator hint after the tab, with the hint given as the item's
// key binding instead of being read as part of its name.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>
#include <QString>

class QAction;
class QWidget;

namespace accessibility {

// The name of an item whose text is text: "&&" gives "&", any other "&" goes, and so does a tab
// with everything after it.
QString MenuItemName(const QString& text);
// The letter after the single "&" of text, as written, or a null character without one.
QChar MenuItemMnemonic(const QString& text);
// The accelerator hint after the tab of text, or the empty string.
QString MenuItemAcceleratorHint(const QString& text);
// The menu or menu bar that shows pAction, or nullptr.
QWidget* MenuOwnerOf(QAction* pAction);

}  // namespace accessibility

// An item of the menu or menu bar pOwner.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QWidget* pOwner, QAction* pAction);

    bool isValid() const override;
    QObject* object() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int nIndex) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* pChild) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    // The mnemonic, the path to the item (left empty) and the accelerator, in the order AT-SPI
    // readers expect them.
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QString Accelerator() const;

    QPointer<QWidget> m_pOwner;
    QPointer<QAction> m_pAction;
};
