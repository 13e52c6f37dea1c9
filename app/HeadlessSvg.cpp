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

namespace {

// Whether the export writes SVG: as --format names it, else by the file name's extension in any
// letter case, as the export module takes it.
bool IsSvgExport(const HeadlessOptions& options)
{
    if (!options.format.empty())
        return options.format == "svg";
    const std::string_view path = options.path;
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.size() - dot != 4)
        return false;
    const std::string_view suffix = name.substr(dot + 1);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(suffix[0]) == 's' && lower(suffix[1]) == 'v' && lower(suffix[2]) == 'g';
}

}  // namespace

std::optional<int> RunRememberedSvgExport(const HeadlessOptions& options)
{
    if (options.command != HeadlessCommand::Export || !options.documentPath.empty() || !IsSvgExport(options) ||
        options.width <= 0 || options.height <= 0 || !CheckOutputPath(options.path))
        return std::nullopt;
    // Made first: the waveform names the fallback family its fonts' faces resolve to.
    CWaveform waveform;
    const auto& c = options.coefficients;
    waveform.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    // The title the application object takes, as the export module gives it.
    const std::string_view title = AfxFindString(AFX_IDS_APP_TITLE).value_or(std::string_view());
    const std::optional<FileResult> result =
        ExportSvgWithRememberedFaces(options.path, options.width, options.height, [&](CDC* pDC) {
            // The window's client rectangle, in pixels, goes through the same mapping as the view's.
            CRect rectClient(0, 0, options.width, options.height);
            DrawInClientArea(pDC, waveform, rectClient);
        }, title);
    if (!result)
        return std::nullopt;
    return *result ? HeadlessSucceeded(HeadlessFinish::Exit) : ReportHeadlessError(result->Message().c_str());
}
