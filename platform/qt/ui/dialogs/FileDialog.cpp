#include "FileDialog.h"

#include <QFileDialog>
#include <QSettings>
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
        QString filter = utf8::ToQString(strName.view());
        if (!filter.endsWith(QLatin1Char(')')))
            filter += QStringLiteral(" (*") + utf8::ToQString(strExt.view()) + QLatin1Char(')');
        filters << filter;
    }
    filters << QStringLiteral("All Files (*)");
    return filters.join(QStringLiteral(";;"));
}

// Qt's dialog keeps its last folder and view in QtProject.conf in the user's configuration
// folder, which without a usable home Qt would make at the filesystem root or in the current
// folder; it goes where the program's settings go, or nowhere.
void KeepQtStateWithTheSettings()
{
    const std::string configHome = AfxGetConfigHome();
    // No folder can ever be made under a device, so without a home the state is never written.
    const QString folder = configHome.empty() ? QStringLiteral("/dev/null") : utf8::ToQString(configHome);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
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

    KeepQtStateWithTheSettings();
    QWidget* pParent = native::MainWidget();
    const QString proposed = utf8::ToQString(proposedPath);
    const QString filter = FilterOf(AfxGetApp());
    // Save As asks before replacing an existing file; that is QFileDialog's default.
    const QString chosen = kind == FileDialogKind::Open
                               ? QFileDialog::getOpenFileName(pParent, QStringLiteral("Open"), proposed, filter)
                               : QFileDialog::getSaveFileName(pParent, QStringLiteral("Save As"), proposed, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return utf8::FromQString(chosen);
}
