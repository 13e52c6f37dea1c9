#include "CStatusBar.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSizeGrip>
#include <QStatusBar>

#include "CString.h"
#include "CreationSeam.h"
#include "QtString.h"
#include "ResourceLookup.h"
#include "CStatusBarState.h"
#include "IdleTextLabel.h"
#include "WidgetOf.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

bool LockIsOn(UINT nID, const KeyLocks& locks)
{
    switch (nID) {
    case ID_INDICATOR_CAPS:
        return locks.caps;
    case ID_INDICATOR_NUM:
        return locks.num;
    case ID_INDICATOR_SCRL:
        return locks.scroll;
    default:
        return false;  // nothing in the program turns the other indicators on
    }
}

// The menu bar highlights its own items without telling anyone their prompts; this does.
class MenuBarPrompts : public QObject {
public:
    MenuBarPrompts(QMenuBar* menuBar, QStatusBar* statusBar) : m_menuBar(menuBar), m_statusBar(statusBar)
    {
        connect(menuBar, &QMenuBar::hovered, this, [this](QAction* action) { Show(action); });
        menuBar->installEventFilter(this);
    }

    // Clears a prompt that came from the menu bar once no item there is highlighted.
    void ForgetIfStale()
    {
        if (!m_shown.isEmpty() && m_menuBar && m_menuBar->activeAction() == nullptr)
            Clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The menu bar drops its highlight only after it has seen the pointer leave; this filter
        // watches nothing else, and may see the bar's last events while it is being destroyed.
        if (event->type() == QEvent::Leave)
            QTimer::singleShot(0, this, [this] { ForgetIfStale(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void Show(QAction* action)
    {
        if (!m_statusBar)
            return;
        // An item that opens a menu has no prompt of its own; its menu's items bring theirs.
        const QString prompt = action != nullptr && action->menu() == nullptr ? action->statusTip() : QString();
        if (prompt.isEmpty()) {
            Clear();
            return;
        }
        m_statusBar->showMessage(prompt);
        m_shown = prompt;
    }
    void Clear()
    {
        if (m_statusBar && !m_shown.isEmpty() && m_statusBar->currentMessage() == m_shown)
            m_statusBar->clearMessage();
        m_shown.clear();
    }

    QPointer<QMenuBar> m_menuBar;
    QPointer<QStatusBar> m_statusBar;
    QString m_shown;
};

}  // namespace

void CStatusBarState::ForgetStaleMenuBarPrompt()
{
    if (auto* prompts = static_cast<MenuBarPrompts*>(menuBarPrompts.get()))
        prompts->ForgetIfStale();
}

void CStatusBarState::RefreshIndicators()
{
    if (!locks)
        return;
    const KeyLocks now = locks->Current();
    for (const CStatusBarPane& pane : panes) {
        if (pane.label) {
            const bool on = LockIsOn(pane.nID, now);
            const QString shown = on ? pane.text : QString();
            if (pane.label->text() != shown)
                pane.label->setText(shown);
            // A reader hears the indicator's name whether it is shown or not, with its state.
            const QString name = pane.text + (on ? QStringLiteral(" on") : QStringLiteral(" off"));
            if (pane.label->accessibleName() != name)
                pane.label->setAccessibleName(name);
        }
    }
}

QString CStatusBarState::MessageText() const
{
    if (bar && !bar->currentMessage().isEmpty())
        return bar->currentMessage();
    return idleText;
}

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (creation::Fails(CreationStep::StatusBarCreate) || !SetUpBar(pParentWnd, dwStyle, nID))
        return FALSE;
    QMainWindow* mainWindow = native::MainWindowOf(GetDockingFrame());
    auto* bar = new QStatusBar(mainWindow);
    bar->setObjectName(QStringLiteral("AfxStatusBar%1").arg(nID));
    mainWindow->setStatusBar(bar);
    native::AttachWidget(this, bar);
    bar->setVisible((dwStyle & WS_VISIBLE) != 0);
    // The corner that sizes the window is read by the prompt of the window's Size command.
    if (auto* grip = bar->findChild<QSizeGrip*>())
        grip->setAccessibleName(utf8::ToQString(AfxFindString(AFX_IDS_SCSIZE).value_or(std::string_view())));

    m_pBarState = std::make_unique<CStatusBarState>();
    m_pBarState->bar = bar;
    m_pBarState->idleText = utf8::ToQString(AfxFindString(AFX_IDS_IDLEMESSAGE).value_or(std::string_view()));
    m_pBarState->locks = std::make_unique<KeyLockState>();
    CStatusBarState* state = m_pBarState.get();
    // Shown once the event that told of the change is done with, and not after the bar is gone.
    const QPointer<QStatusBar> shownOn = bar;
    m_pBarState->locks->SetOnChange([state, shownOn] {
        if (shownOn)
            QTimer::singleShot(0, shownOn, [state] { state->RefreshIndicators(); });
    });
    if (auto* menuBar = qobject_cast<QMenuBar*>(mainWindow->menuWidget()))
        m_pBarState->menuBarPrompts = std::make_unique<MenuBarPrompts>(menuBar, bar);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (creation::Fails(CreationStep::SetIndicators) || !m_pBarState || !m_pBarState->bar || lpIDArray == nullptr ||
        nIDCount < 0)
        return FALSE;
    QStatusBar* bar = m_pBarState->bar;
    // Panes of an earlier call go; the bar forgets them at once and Qt frees them after this event.
    auto removePane = [bar](QLabel* label) {
        if (label != nullptr) {
            bar->removeWidget(label);
            label->deleteLater();
        }
    };
    for (CStatusBarPane& pane : m_pBarState->panes)
        removePane(pane.label);
    removePane(m_pBarState->idleLabel);
    m_pBarState->idleLabel = nullptr;
    m_pBarState->panes.clear();
    m_indicators.clear();

    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        CStatusBarPane pane;
        pane.nID = lpIDArray[i];
        if (pane.nID == ID_SEPARATOR) {
            if (!m_pBarState->idleLabel) {
                // The bar's temporary message covers this label while a prompt is shown.
                auto* idle = new IdleTextLabel(m_pBarState->idleText, bar);
                // The bar draws its prompts over this label, so a reader is given them here.
                QObject::connect(bar, &QStatusBar::messageChanged, idle, [idle](const QString& message) {
                    idle->setAccessibleName(message.isEmpty() ? idle->text() : message);
                });
                bar->addWidget(idle, 1);
                m_pBarState->idleLabel = idle;
            }
        } else {
            const std::optional<std::string_view> text = AfxFindString(pane.nID);
            if (!text)
                bResult = FALSE;
            pane.text = utf8::ToQString(text.value_or(std::string_view()));
            auto* label = new QLabel(bar);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // Each pane keeps the width of its text, shown or not, so the others do not move.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(pane.text) + 8);
            bar->addPermanentWidget(label);
            pane.label = label;
        }
        m_indicators.push_back(pane.nID);
        m_pBarState->panes.append(pane);
    }
    m_pBarState->RefreshIndicators();
    return bResult;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    return m_indicators[static_cast<std::size_t>(nIndex)];
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (!m_pBarState || nIndex < 0 || nIndex >= m_pBarState->panes.size())
        return CString();
    const CStatusBarPane& pane = m_pBarState->panes[nIndex];
    if (pane.nID == ID_SEPARATOR) {
        // Only the first separator is the message pane; any later one stays blank.
        for (int i = 0; i < nIndex; ++i) {
            if (m_pBarState->panes[i].nID == ID_SEPARATOR)
                return CString();
        }
        return CString(utf8::FromQString(m_pBarState->MessageText()));
    }
    return pane.label ? CString(utf8::FromQString(pane.label->text())) : CString();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    if (!m_pBarState)
        return;
    m_pBarState->RefreshIndicators();
    m_pBarState->ForgetStaleMenuBarPrompt();
}
