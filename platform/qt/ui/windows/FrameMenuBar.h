// The frame's menu bar, with the keyboard and highlight manners of a classic desktop menu bar
// (private to the framework).
#pragma once

#include <QMenuBar>

#include <memory>

class QMenu;
class QStyle;

// F10, or Alt pressed and released alone, highlights the first item for the keyboard; Left and
// Right move along the bar, Down or Enter opens a drop-down or sends a command item's command,
// an item's letter does the same for that item, Esc or a second Alt or F10 leaves. Disabled items can be highlighted (and show their prompts)
// but do nothing when chosen, and the highlight is drawn whether it came from the keyboard, the
// pointer or an open drop-down.
class FrameMenuBar : public QMenuBar {
public:
    explicit FrameMenuBar(QWidget* pParent);
    ~FrameMenuBar() override;

    // Gives a drop-down of this bar the same manners.
    void AdoptMenu(QMenu* pMenu);
    // Drops the highlight of pAction, a command item on the bar, before its command runs.
    void LetGo(QAction* pAction);
    // Enters keyboard mode with the first item highlighted, or leaves it when it is on.
    void ToggleKeyboardMode();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    // The one visible bar item whose mnemonic is the key's letter, pressed alone; else nullptr.
    QAction* OnlyItemWithMnemonic(const QKeyEvent& event) const;

    std::unique_ptr<QStyle> m_pStyle;
};
