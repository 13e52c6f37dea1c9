// The view's widget, its command route, and its side of printing: the print dialog, the one-page
// job and print preview.
#include "CView.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

#include <string>

#include "AfxMessageBox.h"
#include "AfxReportError.h"
#include "AfxRes.h"
#include "CCommandLineInfo.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CPrintInfo.h"
#include "CWinApp.h"
#include "QtString.h"
#include "ResourceLookup.h"
#include "WindowStyles.h"
#include "AccessibleFactory.h"
#include "AppPrinter.h"
#include "IdleTextLabel.h"
#include "PagePrinting.h"
#include "ScreenPlacement.h"
#include "ViewWidget.h"
#include "WidgetOf.h"

namespace {

QString DocumentTitle(const CView* pView)
{
    const CDocument* pDoc = pView->GetDocument();
    return pDoc != nullptr ? utf8::ToQString(pDoc->GetTitle().view()) : QString();
}

// The folder of the view's document, or the current folder for one never saved.
QString DocumentFolder(const CView* pView)
{
    const CDocument* pDoc = pView->GetDocument();
    const QString path = pDoc != nullptr ? utf8::ToQString(pDoc->GetPathName().view()) : QString();
    return path.isEmpty() ? QDir::currentPath() : QFileInfo(path).absolutePath();
}

// The command line asked for printing without the dialog.
const CCommandLineInfo* DirectPrintRequest()
{
    const CWinApp* pApp = AfxGetApp();
    const CCommandLineInfo* pInfo = pApp != nullptr ? pApp->m_pCmdInfo : nullptr;
    if (pInfo == nullptr)
        return nullptr;
    const bool printing = pInfo->m_nShellCommand == CCommandLineInfo::FilePrint ||
                          pInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo;
    // Null stands for an ordinary run, so callers need to test only the pointer.
    return printing ? pInfo : nullptr;
}

QAction* AddPreviewCommand(QToolBar* bar, const QString& text, UINT nPromptID)
{
    auto* action = bar->addAction(text);
    const std::string_view prompt = AfxFindString(nPromptID).value_or(std::string_view());
    action->setStatusTip(utf8::ToQString(AfxPromptStatusText(prompt)));
    action->setToolTip(utf8::ToQString(AfxPromptToolTip(prompt)));
    return action;
}

}  // namespace

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView()
{
    // The widget paints through this object, so it goes before the view's own parts.
    DestroyWindow();
    // The document must not go on notifying a view that no longer exists.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

BOOL CView::Create(CFrameWnd* pParentFrame, CDocument* pDoc)
{
    CREATESTRUCT cs{};
    cs.style = static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_BORDER);
    cs.dwExStyle = WS_EX_CLIENTEDGE;
    if (!PreCreateWindow(cs))
        return FALSE;
    QMainWindow* pWindow = native::MainWindowOf(pParentFrame);
    if (!pWindow)
        return FALSE;
    accessibility::InstallFactory();
    auto* pWidget = new ViewWidget(this);
    native::AttachWidget(this, pWidget);
    pWindow->setCentralWidget(pWidget);
    m_pFrame = pParentFrame;
    if (pDoc)
        pDoc->AddView(this);
    return TRUE;
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    // The hints are ignored and the whole view is redrawn; a derived class can override this to
    // redraw less.
    Invalidate(TRUE);
}

void CView::TellAccessibleChange()
{
    accessibility::TellViewChanged(this);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The view's own handlers win over the document's for the same command.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    QPrinter& printer = printing::AppPrinter();
    if (const CCommandLineInfo* pRequest = DirectPrintRequest()) {
        pInfo->m_bDirect = TRUE;
        // A page sent anywhere but the printer the user named would be lost to them.
        if (pRequest->m_nShellCommand == CCommandLineInfo::FilePrintTo &&
            !printing::SelectPrinterByName(utf8::ToQString(pRequest->m_strPrinterName.view()))) {
            const std::string message =
                "Printing failed: the printer " + std::string(pRequest->m_strPrinterName.view()) + " is not installed.";
            AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
            AfxGetApp()->SetStartupExitCode(1);
            return FALSE;
        }
    }
    // The job's name is what a print queue lists and what a PDF printer names its file after.
    printer.setDocName(DocumentTitle(this));
    if (!printing::PreparePdfOutput(printer, DocumentTitle(this), DocumentFolder(this), pInfo->m_bDirect)) {
        const std::string message = "Printing failed: every name for the PDF file of " +
                                    std::string(GetDocument()->GetTitle().view()) + " is taken in " +
                                    utf8::FromQString(QDir::toNativeSeparators(DocumentFolder(this))) + ".";
        AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
        AfxGetApp()->SetStartupExitCode(1);
        return FALSE;
    }
    if (pInfo->m_bDirect || pInfo->m_bPreview)
        return TRUE;
    QPrintDialog dialog(&printer, native::MainWidget());
    dialog.setObjectName(QStringLiteral("AfxPrintDialog"));
    dialog.setMinMax(static_cast<int>(pInfo->GetMinPage()), static_cast<int>(pInfo->GetMaxPage()));
    return dialog.exec() == QDialog::Accepted ? TRUE : FALSE;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    QPrinter& printer = printing::AppPrinter();
    const bool bPrinted = PrintViewPage(this, info, printer);
    // A job the command line asked for reports its failure through the exit status too.
    if (!bPrinted && info.m_bDirect)
        AfxGetApp()->SetStartupExitCode(1);
    // Printed unseen into a file, the page is looked for where it went.
    if (bPrinted && info.m_bDirect && printer.outputFormat() == QPrinter::PdfFormat)
        AfxReportError("no printer is installed; the page is in '" +
                       utf8::FromQString(QDir::toNativeSeparators(printer.outputFileName())) + "'");
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info))
        return;

    QWidget* owner = native::MainWidget();
    auto* window = new QMainWindow(owner, Qt::Window);
    window->setObjectName(QStringLiteral("AfxPrintPreview"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::WindowModal);
    window->setWindowTitle(owner != nullptr ? owner->windowTitle() : DocumentTitle(this));
    auto* preview = new QPrintPreviewWidget(&printing::AppPrinter(), window);
    preview->setObjectName(QStringLiteral("AfxPrintPreviewPage"));
    window->setCentralWidget(preview);
    auto* status = new QStatusBar(window);
    window->setStatusBar(status);
    auto* bar = window->addToolBar(QStringLiteral("Preview"));
    bar->setObjectName(QStringLiteral("AfxPrintPreviewBar"));
    bar->setMovable(false);

    QAction* print = AddPreviewCommand(bar, QStringLiteral("&Print..."), ID_FILE_PRINT);
    QAction* zoomIn = AddPreviewCommand(bar, QStringLiteral("Zoom &In"), 0);
    QAction* zoomOut = AddPreviewCommand(bar, QStringLiteral("Zoom &Out"), 0);
    QAction* close = AddPreviewCommand(bar, QStringLiteral("&Close"), AFX_IDS_PREVIEW_CLOSE);
    print->setObjectName(QStringLiteral("AfxPreviewPrint"));
    zoomIn->setObjectName(QStringLiteral("AfxPreviewZoomIn"));
    zoomOut->setObjectName(QStringLiteral("AfxPreviewZoomOut"));
    close->setObjectName(QStringLiteral("AfxPreviewClose"));

    // The preview paints the very page a print would, through the same routine and printer;
    // it stops asking once the view's window is gone.
    const QPointer<QWidget> viewWidget = native::WidgetOf(this);
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, window, [this, viewWidget](QPrinter* printer) {
        if (!viewWidget)
            return;
        CPrintInfo pageInfo;
        pageInfo.m_bPreview = TRUE;
        PaintViewPage(this, pageInfo, *printer);
    });
    QObject::connect(zoomIn, &QAction::triggered, preview, [preview] { preview->zoomIn(); });
    QObject::connect(zoomOut, &QAction::triggered, preview, [preview] { preview->zoomOut(); });
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    QObject::connect(print, &QAction::triggered, window, [this, window, viewWidget] {
        window->close();
        if (viewWidget)
            OnFilePrint();
    });
    // The idle text stays under the prompts, which the bar shows over it while a command is highlighted.
    status->addWidget(
        new IdleTextLabel(utf8::ToQString(AfxFindString(AFX_IDS_IDLEMESSAGE).value_or(std::string_view())), status), 1);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    preview->setZoomMode(QPrintPreviewWidget::FitInView);
    window->resize(owner != nullptr ? owner->size() : QSize(800, 600));
    placement::PlaceOverOwner(*window, owner);
    window->show();
}
