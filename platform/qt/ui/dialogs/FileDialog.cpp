#include "FileDialog.h"

#include <QFileDialog>

#include "QtString.h"
#include "WidgetOf.h"

namespace {

AfxFileDialogHook& FileDialogHook()
{
    static AfxFileDialogHook hook;
    return hook;
}

}  // namespace

void AfxSetFileDialogHook(AfxFileDialogHook hook)
{
    FileDialogHook() = std::move(hook);
}

std::optional<std::string> AfxGetFileName(FileDialogKind kind, std::string_view proposedPath)
{
    if (FileDialogHook())
        return FileDialogHook()(kind, proposedPath);

    QWidget* pParent = AfxMainWidget();
    const QString proposed = AfxToQString(proposedPath);
    // The program names no file type of its own, so every file is offered.
    const QString filter = QStringLiteral("All Files (*)");
    // Save As asks before replacing an existing file; that is QFileDialog's default.
    const QString chosen = kind == FileDialogKind::Open
                               ? QFileDialog::getOpenFileName(pParent, QStringLiteral("Open"), proposed, filter)
                               : QFileDialog::getSaveFileName(pParent, QStringLiteral("Save As"), proposed, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return AfxFromQString(chosen);
}
