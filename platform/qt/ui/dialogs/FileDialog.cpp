#include "FileDialog.h"

#include <QFileDialog>
#include <QStringList>

#include "CDocTemplate.h"
#include "CString.h"
#include "CWinApp.h"
#include "QtString.h"
#include "WidgetOf.h"

namespace {

AfxFileDialogHook& FileDialogHook()
{
    static AfxFileDialogHook hook;
    return hook;
}

// As the classic framework builds it: the template's filter name for its extension when its
// string gives both (fields 4 and 5), then every file.
QString FilterOf(const CWinApp* pApp)
{
    QStringList filters;
    const CDocTemplate* pTemplate = pApp ? pApp->GetDocTemplate() : nullptr;
    CString strName;
    CString strExt;
    if (pTemplate && pTemplate->GetDocString(strName, CDocTemplate::filterName) &&
        pTemplate->GetDocString(strExt, CDocTemplate::filterExt)) {
        // Qt reads the patterns from the parentheses that end a filter, where a classic filter
        // name usually shows them already.
        QString filter = AfxToQString(strName.view());
        if (!filter.endsWith(QLatin1Char(')')))
            filter += QStringLiteral(" (*") + AfxToQString(strExt.view()) + QLatin1Char(')');
        filters << filter;
    }
    filters << QStringLiteral("All Files (*)");
    return filters.join(QStringLiteral(";;"));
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
    const QString filter = FilterOf(AfxGetApp());
    // Save As asks before replacing an existing file; that is QFileDialog's default.
    const QString chosen = kind == FileDialogKind::Open
                               ? QFileDialog::getOpenFileName(pParent, QStringLiteral("Open"), proposed, filter)
                               : QFileDialog::getSaveFileName(pParent, QStringLiteral("Save As"), proposed, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return AfxFromQString(chosen);
}
