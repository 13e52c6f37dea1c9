#include "HeadlessExport.h"

#include <cerrno>
#include <string>

#include <unistd.h>

#include "ExportProgress.h"
#include "HeadlessFile.h"
#include "HeadlessOptions.h"
#include "CRect.h"
#include "FileExport.h"
#include "HeadlessSession.h"
#include "PrintableText.h"
#include "ClientMapping.h"
#include "Sinelog1.h"

int RunExport(const HeadlessOptions& options, HeadlessFinish finish, std::string_view title)
{
    // A path that cannot be written is reported before the GUI layer is started at all.
    if (const FileResult check = CheckOutputPath(options.path); !check)
        return ReportHeadlessError(check.Message().c_str());
    CWaveform waveform;
    const auto& c = options.coefficients;
    waveform.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    const ExportFormat format = options.format == "png"   ? ExportFormat::Png
                                : options.format == "svg" ? ExportFormat::Svg
                                : options.format == "pdf" ? ExportFormat::Pdf
                                                          : ExportFormat::FromExtension;
    const HeadlessSession session;
    // A long export tells how far it has come on a terminal, in one line that it takes off again.
    ExportProgress progress(STDERR_FILENO, std::string(program_invocation_short_name) + ": writing " +
                                               AfxPrintableText(options.path) + ":");
    const FileResult result = ExportDrawingToFile(
        options.path, options.width, options.height,
        [&](CDC* pDC) {
            // The window's client rectangle, in pixels, goes through the same mapping as the view's.
            CRect rectClient(0, 0, options.width, options.height);
            DrawInClientArea(pDC, waveform, rectClient);
        },
        title, [&progress](double done) { progress.Report(done); }, format);
    progress.Clear();
    // Inside the session's life, so that an exit skips its teardown.
    return result ? HeadlessSucceeded(finish) : ReportHeadlessError(result.Message().c_str());
}
