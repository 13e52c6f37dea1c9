#include "FileDialog.h"

#include <QFileDialog>
#include <QStringList>

#include "CDocTemplate.h"
#include "CString.h"
#include "CWinApp.h"
#include "WidgetOf.h"

namespace {

AfxFileDialogHook& FileDialogHook()
{
    static AfxFileDialogHook hook;
    return hook;
}

QString FromUtf8(const CString& text)
{
    return QString::fromUtf8(text.view().data(), static_cast<qsizetype>(text.view().size()));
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
        QString filter = FromUtf8(strName);
        if (!filter.endsWith(QLatin1Char(')')))
            filter += QStringLiteral(" (*") + FromUtf8(strExt) + QLatin1Char(')');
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

    CWinApp* pApp = AfxGetApp();
    QWidget* pParent = pApp ? AfxWidgetOf(pApp->m_pMainWnd) : nullptr;
    const QString proposed = QString::fromUtf8(proposedPath.data(), static_cast<qsizetype>(proposedPath.size()));
    const QString filter = FilterOf(pApp);
    // Save As asks before replacing an existing file; that is QFileDialog's default.
    const QString chosen = kind == FileDialogKind::Open
                               ? QFileDialog::getOpenFileName(pParent, QStringLiteral("Open"), proposed, filter)
                               : QFileDialog::getSaveFileName(pParent, QStringLiteral("Save As"), proposed, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}
