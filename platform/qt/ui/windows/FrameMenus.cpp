#include "FrameMenus.h"

#include <QAction>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QShortcut>
#include <QVariant>

#include <span>

#include "AccessibleFactory.h"
#include "AfxRes.h"
#include "CFrameWnd.h"
#include "FrameMenuBar.h"
#include "IconFile.h"
#include "MenuItemAccessible.h"
#include "QtString.h"
#include "PrintableText.h"
#include "RecentFileLabel.h"
#include "ResourceLookup.h"

namespace {

QAction* MakeCommandAction(CFrameWnd* pFrame, QObject* pParent, const QString& text, UINT nID)
{
    auto* pAction = new QAction(text, pParent);
    pAction->setProperty(kCommandIdProperty, nID);
    if (const std::optional<std::string_view> prompt = AfxFindString(nID))
        pAction->setStatusTip(utf8::ToQString(AfxPromptStatusText(*prompt)));
    QObject::connect(pAction, &QAction::triggered, pAction, [pFrame, pAction, nID] {
        // An item straight on the bar is no longer drawn highlighted once it has sent its command.
        if (auto* pBar = dynamic_cast<FrameMenuBar*>(pAction->parent()))
            pBar->LetGo(pAction);
        pFrame->RouteCommand(nID);
    });
    return pAction;
}

// Fills the menu bar or a drop-down; each drop-down brings its items' states up to date just
// before it opens.
template <typename Menu>
void AddItems(CFrameWnd* pFrame, FrameMenuBar* pBar, Menu* pMenu, std::span<const MenuItemResource> items)
{
    for (const MenuItemResource& item : items) {
        switch (item.kind) {
        case MenuItemKind::Separator:
            pMenu->addSeparator();
            break;
        case MenuItemKind::Popup: {
            QMenu* pSubMenu = pMenu->addMenu(utf8::ToQString(item.text));
            pSubMenu->setAccessibleName(accessibility::MenuItemName(pSubMenu->title()));
            pBar->AdoptMenu(pSubMenu);
            AddItems(pFrame, pBar, pSubMenu, {item.children, item.childCount});
            QObject::connect(pSubMenu, &QMenu::aboutToShow, pSubMenu,
                             [pFrame, pSubMenu] { commands::UpdateActions(pFrame, pSubMenu->actions()); });
            break;
        }
        case MenuItemKind::Command: {
            // An item sends its command when chosen; one straight on the bar, also by its Alt+mnemonic.
            QAction* pAction = MakeCommandAction(pFrame, pMenu, utf8::ToQString(item.text), item.id);
            if (item.id == ID_FILE_MRU_FILE1) {
                // The placeholder stands for the list's entries and stays greyed, whatever the route says.
                pAction->setObjectName(kRecentFilePlaceholderName);
                pAction->setProperty(kCommandIdProperty, QVariant());
            }
            pAction->setEnabled(!item.grayed);
            pMenu->addAction(pAction);
            break;
        }
        }
    }
}

// Virtual-key codes of accelerator tables, as Qt keys.
int QtKeyOf(WORD vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return vk;
    if (vk >= 0x70 && vk <= 0x87)
        return Qt::Key_F1 + (vk - 0x70);
    switch (vk) {
    case 0x08:
        return Qt::Key_Backspace;
    case 0x09:
        return Qt::Key_Tab;
    case 0x0D:
        return Qt::Key_Return;
    case 0x1B:
        return Qt::Key_Escape;
    case 0x20:
        return Qt::Key_Space;
    case 0x21:
        return Qt::Key_PageUp;
    case 0x22:
        return Qt::Key_PageDown;
    case 0x23:
        return Qt::Key_End;
    case 0x24:
        return Qt::Key_Home;
    case 0x25:
        return Qt::Key_Left;
    case 0x26:
        return Qt::Key_Up;
    case 0x27:
        return Qt::Key_Right;
    case 0x28:
        return Qt::Key_Down;
    case 0x2D:
        return Qt::Key_Insert;
    case 0x2E:
        return Qt::Key_Delete;
    default:
        return 0;
    }
}

QString RecentFileLabel(int nIndex, const std::string& path)
{
    // A name with a line break or a direction mark in it would show as something it is not.
    QString name =
        utf8::ToQString(AfxPrintableText(recent_files::MenuLabel(path, utf8::FromQString(QDir::currentPath()))));
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("&%1 %2").arg(nIndex + 1).arg(name);
}

}  // namespace

void menus::BuildMenuBar(CFrameWnd* pFrame, QMainWindow* pWindow, const MenuResource& menu)
{
    accessibility::InstallFactory();
    auto* pBar = new FrameMenuBar(pWindow);
    pWindow->setMenuBar(pBar);
    AddItems(pFrame, pBar, pBar, menu.bar);
}

void menus::BuildAccelerators(CFrameWnd* pFrame, QMainWindow* pWindow, const AcceleratorTableResource& table)
{
    for (const AcceleratorResource& entry : table.entries) {
        if (!(entry.flags & FVIRTKEY))
            continue;
        const int nKey = QtKeyOf(entry.key);
        if (nKey == 0)
            continue;
        int nCombination = nKey;
        if (entry.flags & FCONTROL)
            nCombination |= Qt::CTRL;
        if (entry.flags & FSHIFT)
            nCombination |= Qt::SHIFT;
        if (entry.flags & FALT)
            nCombination |= Qt::ALT;
        auto* pShortcut = new QShortcut(QKeySequence(nCombination), pWindow);
        pShortcut->setContext(Qt::WindowShortcut);
        const UINT nID = entry.command;
        pShortcut->setProperty(kCommandIdProperty, nID);
        QObject::connect(pShortcut, &QShortcut::activated, pShortcut, [pFrame, nID] { pFrame->RouteCommand(nID); });
    }
}

void menus::RebuildRecentFileItems(CFrameWnd* pFrame, QMainWindow* pWindow, const std::vector<std::string>& files)
{
    QAction* pPlaceholder = pWindow->findChild<QAction*>(QLatin1String(kRecentFilePlaceholderName));
    if (!pPlaceholder)
        return;
    qDeleteAll(pWindow->findChildren<QAction*>(QLatin1String(kRecentFileEntryName)));
    QMenu* pMenu = qobject_cast<QMenu*>(pPlaceholder->parent());
    if (!pMenu)
        return;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const UINT nID = ID_FILE_MRU_FIRST + static_cast<UINT>(i);
        QAction* pAction = MakeCommandAction(pFrame, pMenu, RecentFileLabel(static_cast<int>(i), files[i]), nID);
        pAction->setObjectName(kRecentFileEntryName);
        // The label may be shortened; the tool tip names the file in full.
        pAction->setToolTip(utf8::ToQString(AfxPrintableText(files[i])));
        pMenu->insertAction(pPlaceholder, pAction);
    }
    pMenu->setToolTipsVisible(true);
    pPlaceholder->setVisible(files.empty());
    pPlaceholder->setEnabled(false);
}

void menus::SetWindowIcon(QMainWindow* pWindow, const BinaryResource& icon)
{
    // Read here rather than by Qt's reader, which would load every image plug-in to find the one for
    // icons while the window is being made.
    QIcon windowIcon;
    for (const IconImage& image : DecodeIconImages(icon.bytes)) {
        const QImage picture(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                             static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32);
        // The picture only borrows the pixels, so the pixmap is made from a copy.
        windowIcon.addPixmap(QPixmap::fromImage(picture.copy()));
    }
    if (windowIcon.isNull()) {
        // Pictures stored as PNG are Qt's to read.
        QByteArray bytes(reinterpret_cast<const char*>(icon.bytes.data()), static_cast<qsizetype>(icon.bytes.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "ico");
        reader.setAutoDetectImageFormat(false);
        const int nImages = reader.imageCount();
        for (int i = 0; i < nImages; ++i) {
            if (!reader.jumpToImage(i))
                break;
            const QImage image = reader.read();
            if (!image.isNull())
                windowIcon.addPixmap(QPixmap::fromImage(image));
        }
    }
    if (!windowIcon.isNull())
        pWindow->setWindowIcon(windowIcon);
}
