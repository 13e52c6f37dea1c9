#include "HeadlessSvg.h"

#include <string>
#include <string_view>

#include "AfxRes.h"
#include "CRect.h"
#include "ClientMapping.h"
#include "HeadlessFile.h"
#include "HeadlessText.h"
#include "ResourceLookup.h"
#include "Sinelog1.h"
#include "SvgExport.h"

std::optional<int> RunFaceFileSvgExport(const HeadlessOptions& options)
{
    if (options.command != HeadlessCommand::Export || !options.documentPath.empty() || ExportFormatName(options) != "svg" ||
        options.width <= 0 || options.height <= 0 || !CheckOutputPath(options.path))
        return std::nullopt;
    // Made first: the waveform names the fallback family its fonts' faces resolve to.
    CWaveform waveform;
    const auto& c = options.coefficients;
    waveform.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    // The title the application object takes, as the export module gives it.
    const std::string_view title = AfxFindString(AFX_IDS_APP_TITLE).value_or(std::string_view());
    const std::optional<FileResult> result =
        ExportSvgWithFaceFiles(options.path, options.width, options.height, [&](CDC* pDC) {
            // The window's client rectangle, in pixels, goes through the same mapping as the view's.
            CRect rectClient(0, 0, options.width, options.height);
            DrawInClientArea(pDC, waveform, rectClient);
        }, title);
    if (!result)
        return std::nullopt;
    return *result ? HeadlessSucceeded(HeadlessFinish::Exit) : ReportHeadlessError(result->Message().c_str());
}
