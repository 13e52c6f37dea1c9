#include "FrameMenuBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>
#include <QStyleOption>

#include "MenuItemAccessible.h"

namespace {

// The application's own style, with the menu manners of the classic desktop.
class ClassicMenuStyle : public QProxyStyle {
public:
    ClassicMenuStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        switch (hint) {
        case SH_MenuBar_AltKeyNavigation:
        case SH_Menu_AllowActiveAndDisabled:
        case SH_UnderlineShortcut:
            return 1;
        default:
            return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget) const override
    {
        // Some styles draw a bar item highlighted only while its drop-down is open; a highlight
        // from the keyboard or the pointer must show as well.
        if (element == CE_MenuBarItem && pOption && (pOption->state & State_Selected)) {
            if (const auto* pItem = qstyleoption_cast<const QStyleOptionMenuItem*>(pOption)) {
                QStyleOptionMenuItem item(*pItem);
                item.state |= State_Sunken;
                QProxyStyle::drawControl(element, &item, pPainter, pWidget);
                return;
            }
        }
        QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
    }
};

// Alt pressed and released alone, the way the bar watches for it on its window. Qt reports a
// modifier key's event with that modifier's state flipped, so the press is built without Alt and
// the release with it.
void SendAltTap(QWidget* pWindow)
{
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(pWindow, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(pWindow, &release);
}

}  // namespace

FrameMenuBar::FrameMenuBar(QWidget* pParent) : QMenuBar(pParent), m_pStyle(std::make_unique<ClassicMenuStyle>())
{
    setStyle(m_pStyle.get());
    auto* pF10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    pF10->setContext(Qt::WindowShortcut);
    connect(pF10, &QShortcut::activated, this, [this] { ToggleKeyboardMode(); });
}

FrameMenuBar::~FrameMenuBar()
{
    // The drop-downs and the bar let go of the style before it goes; Qt frees them only after this.
    for (QMenu* pMenu : findChildren<QMenu*>())
        if (pMenu->style() == m_pStyle.get())
            pMenu->setStyle(nullptr);
    setStyle(nullptr);
}

void FrameMenuBar::AdoptMenu(QMenu* pMenu)
{
    pMenu->setStyle(m_pStyle.get());
}

void FrameMenuBar::LetGo(QAction* pAction)
{
    // The bar drops a command item's highlight only when the pointer leaves it, which a modal
    // dialog opened by the command keeps from happening; so it is told the pointer left.
    if (activeAction() != pAction)
        return;
    QEvent leave(QEvent::Leave);
    leaveEvent(&leave);
}

void FrameMenuBar::ToggleKeyboardMode()
{
    if (!isVisible())
        return;
    if (hasFocus() && activeAction() != nullptr) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QMenuBar::keyPressEvent(&escape);
        return;
    }
    SendAltTap(window());
}

QAction* FrameMenuBar::OnlyItemWithMnemonic(const QKeyEvent& event) const
{
    if (event.modifiers() != Qt::NoModifier || event.text().size() != 1)
        return nullptr;
    const QChar letter = event.text()[0].toUpper();
    QAction* pFound = nullptr;
    for (QAction* pAction : actions()) {
        if (!pAction->isVisible() || pAction->isSeparator() ||
            accessibility::MenuItemMnemonic(pAction->text()).toUpper() != letter)
            continue;
        if (pFound != nullptr)
            return nullptr;
        pFound = pAction;
    }
    return pFound;
}

void FrameMenuBar::keyPressEvent(QKeyEvent* pEvent)
{
    // In keyboard mode a command item's letter sends its command at once, as Alt and the letter
    // do; the bar itself opens a drop-down by its letter. A letter that several items share only
    // moves the highlight among them.
    if (QAction* pItem = OnlyItemWithMnemonic(*pEvent); pItem != nullptr && !pItem->menu()) {
        QMenuBar::keyPressEvent(pEvent);
        if (activeAction() == pItem) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QMenuBar::keyPressEvent(&enter);
        }
        return;
    }
    // Down on a command item sends its command, as Enter does.
    QAction* pActive = activeAction();
    if (pEvent->key() == Qt::Key_Down && pEvent->modifiers() == Qt::NoModifier && pActive && !pActive->menu()) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QMenuBar::keyPressEvent(&enter);
        pEvent->setAccepted(enter.isAccepted());
        return;
    }
    QMenuBar::keyPressEvent(pEvent);
}
