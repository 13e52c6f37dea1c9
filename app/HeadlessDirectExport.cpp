#include "HeadlessDirectExport.h"

#include <string>
#include <string_view>

#include <unistd.h>

#include "AfxRes.h"
#include "CRect.h"
#include "ClientMapping.h"
#include "ExportProgress.h"
#include "HeadlessFile.h"
#include "HeadlessText.h"
#include "PdfExport.h"
#include "PngExport.h"
#include "PrintableText.h"
#include "ResourceLookup.h"
#include "Sinelog1.h"
#include "SvgExport.h"

std::optional<int> RunDirectExport(const HeadlessOptions& options)
{
    if (options.command != HeadlessCommand::Export || !options.documentPath.empty() || options.width <= 0 ||
        options.height <= 0)
        return std::nullopt;
    const std::string format = ExportFormatName(options);
    if ((format != "svg" && format != "png" && format != "pdf") || !CheckOutputPath(options.path))
        return std::nullopt;
    // Made first: the waveform names the fallback family its fonts' faces resolve to.
    CWaveform waveform;
    const auto& c = options.coefficients;
    waveform.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    const auto draw = [&](CDC* pDC) {
        // The window's client rectangle, in pixels, goes through the same mapping as the view's.
        CRect rectClient(0, 0, options.width, options.height);
        DrawInClientArea(pDC, waveform, rectClient);
    };
    std::optional<FileResult> result;
    if (format != "png") {
        // The title the application object takes, as the export module gives it.
        const std::string_view title = AfxFindString(AFX_IDS_APP_TITLE).value_or(std::string_view());
        result = (format == "svg" ? ExportSvgWithFaceFiles : ExportPdfWithFaceFiles)(options.path, options.width,
                                                                                    options.height, draw, title);
    } else {
        // A long export tells how far it has come on a terminal, in one line that it takes off again.
        ExportProgress progress(STDERR_FILENO, std::string(program_invocation_short_name) + ": writing " +
                                                   AfxPrintableText(options.path) + ":");
        result = ExportPngWithFaceFiles(options.path, options.width, options.height, draw,
                                        [&progress](double done) { progress.Report(done); });
        progress.Clear();
    }
    if (!result)
        return std::nullopt;
    return *result ? HeadlessSucceeded(HeadlessFinish::Exit) : ReportHeadlessError(result->Message().c_str());
}
