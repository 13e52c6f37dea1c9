// The sampling pass and the drawing with any six coefficients and any rectangle, straight or
// through the view's 800 x 600 mapping, into a recording context whose target checks that
// every device coordinate stays in range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "CBitmap.h"
#include "CBrush.h"
#include "CPen.h"
#include "CRect.h"
#include "DcTarget.h"
#include "GdiConstants.h"
#include "RecordingDC.h"
#include "ClientMapping.h"
#include "Sinelog1.h"

namespace {

// The device clamps every coordinate to 2^27; anything beyond would overflow a painter.
constexpr long kMaxDevice = 1L << 27;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckPoint(POINT point)
{
    Check(std::labs(point.x) <= kMaxDevice && std::labs(point.y) <= kMaxDevice);
}

class CheckingTarget : public DcTarget {
public:
    int GetDeviceCaps(int) const override { return 0; }
    void DrawLine(POINT from, POINT to, int, int nWidth, COLORREF) override
    {
        CheckPoint(from);
        CheckPoint(to);
        Check(nWidth >= 1);
    }
    void DrawText(POINT topLeft, std::string_view, const DeviceFont& font, COLORREF, int, COLORREF) override
    {
        CheckPoint(topLeft);
        Check(font.height != 0);
    }
    void DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest) override
    {
        const CSize size = bitmap.GetSize();
        Check(source.left >= 0 && source.top >= 0 && source.right <= size.cx && source.bottom <= size.cy);
        Check(source.left < source.right && source.top < source.bottom);
        Check(dest.left < dest.right && dest.top < dest.bottom);
        CheckPoint({dest.left, dest.top});
        CheckPoint({dest.right, dest.bottom});
    }
    void FillRect(const RECT&, COLORREF) override {}
};

// Reads the next value of the input, zero-filled where the input has run out.
template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size)
{
    T value{};
    const std::size_t count = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, count);
    data += count;
    size -= count;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double coef[6];
    for (double& c : coef)
        c = Take<double>(data, size);
    const auto left = Take<std::int32_t>(data, size);
    const auto top = Take<std::int32_t>(data, size);
    const auto right = Take<std::int32_t>(data, size);
    const auto bottom = Take<std::int32_t>(data, size);
    const bool throughView = (Take<std::uint8_t>(data, size) & 1) != 0;

    CWaveform waveform;
    waveform.SetCoefficients(coef[0], coef[1], coef[2], coef[3], coef[4], coef[5]);
    RecordingDC dc(std::make_unique<CheckingTarget>());
    CRect rect(left, top, right, bottom);
    if (throughView)
        DrawInClientArea(&dc, waveform, rect);
    else
        waveform.Draw(&dc, rect);

    // Whatever the numbers, the plot keeps its shape: six axis strokes, one move and 999 lines
    // of curve, nine ticks on each axis, and 22 texts with the x labels 100 to 900.
    int lines = 0;
    for (const DcRecord& record : dc.GetRecords())
        lines += record.call == DcCall::LineTo ? 1 : 0;
    Check(lines == 6 + 999 + 18);
    const std::vector<DcText> texts = dc.GetTexts();
    Check(texts.size() == 22);
    for (int i = 1; i <= 9; ++i)
        Check(texts[static_cast<std::size_t>(i + 1)].text == std::to_string(i * 100));
    Check(dc.GetCurrentPen() == CPen::GetStockPen() && dc.GetCurrentBrush() == CBrush::GetStockBrush());
    Check(dc.GetBkMode() == TRANSPARENT);

    const double range = waveform.Sample().range;
    Check(std::isnan(range) || range >= 0.0);
    return 0;
}
