#include "Sinelog1.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "AfxTypes.h"
#include "CDC.h"
#include "CFont.h"
#include "CRect.h"
#include "CString.h"
#include "CrtConvert.h"
#include "GdiConstants.h"
#include "resource.h"

namespace {

// Keeps every integer step of the layout, up to 9 * (H - 20), inside int for any rectangle.
constexpr int kMaxExtent = 1 << 27;

int ClampExtent(int extent)
{
    return std::clamp(extent, -kMaxExtent, kMaxExtent);
}

}  // namespace

CWaveform::CWaveform()
{
    for (double& coefficient : m_coef)
        coefficient = 10.0;
    std::fill(std::begin(m_y), std::end(m_y), 0.0);
    for (int i = 0; i < kSamples; ++i)
        m_x[i] = static_cast<double>(i + 1);

    m_penRed.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    m_penBlack.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_penWhite.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    m_brushWhite.CreateSolidBrush(RGB(255, 255, 255));
    m_bmpEmblem.LoadBitmap(IDB_EMBLEM);
    // The faces named below are no installed fonts: every label is drawn in this family.
    CFont::SetFallbackFamily("DejaVu Sans");
    m_pFontLarge = std::make_unique<CFont>();
    m_pFontSmall = std::make_unique<CFont>();
    m_pFontLarge->CreateFont(20, 0, 0, 0, FW_NORMAL, 1, 0, 0, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "duza");
    m_pFontSmall->CreateFont(18, 0, 0, 0, FW_NORMAL, 0, 0, 0, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "mala");
}

CWaveform::~CWaveform()
{
    // The large font goes first; the members then go in reverse declaration order.
    m_pFontLarge.reset();
    m_pFontSmall.reset();
}

void CWaveform::SetCoefficients(double a, double b, double c, double d, double e, double f)
{
    m_coef[0] = a;
    m_coef[1] = b;
    m_coef[2] = c;
    m_coef[3] = d;
    m_coef[4] = e;
    m_coef[5] = f;
}

double* CWaveform::GetCoefficients() const
{
    double* pCoef = new double[6];
    std::copy(std::begin(m_coef), std::end(m_coef), pCoef);
    return pCoef;
}

double CWaveform::ValueAt(double x) const
{
    const double a = m_coef[0], b = m_coef[1], c = m_coef[2];
    const double d = m_coef[3], e = m_coef[4], f = m_coef[5];
    const double first = std::sin(x) * a / b;
    const double second = std::sin(std::log(d * x)) * c;
    const double third = e / (f * x);
    return (second + first) - third;
}

WaveformValueRange CWaveform::ValueRange() const
{
    double lowest = std::numeric_limits<double>::quiet_NaN();
    double highest = lowest;
    for (const double x : m_x) {
        const double y = ValueAt(x);
        if (std::isnan(y))
            continue;
        if (std::isnan(lowest) || y < lowest)
            lowest = y;
        if (std::isnan(highest) || y > highest)
            highest = y;
    }
    return {lowest, highest};
}

WaveformExtremes CWaveform::Sample()
{
    // Both extremes start at zero, not at the first value.
    double max = 0.0;
    double min = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        const double y = ValueAt(m_x[i]);
        m_y[i] = y;
        if (y > max)
            max = y;
        // Written as "not at least" so that a NaN becomes the minimum and is replaced by the next value.
        if (!(y >= min))
            min = y;
    }
    // Not max - min: the square overflows for huge minima and keeps a NaN minimum.
    const double range = std::sqrt(std::pow(min, 2.0)) + max;
    return {max, min, range};
}

void CWaveform::Draw(CDC* pDC, const CRect& rect)
{
    const int W = ClampExtent(rect.Width());
    const int H = ClampExtent(rect.Height());
    CString strLabel;

    const double range = Sample().range;

    CBrush* pOldBrush = pDC->SelectObject(&m_brushWhite);
    CPen* pOldPen = pDC->SelectObject(&m_penRed);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SelectObject(m_pFontLarge.get());
    pDC->SelectObject(&m_penBlack);

    pDC->MoveTo(5, H / 2);
    pDC->LineTo(W - 10, H / 2);
    pDC->MoveTo(10, 10);
    pDC->LineTo(10, H - 10);
    pDC->MoveTo(W - 10, H / 2);
    pDC->LineTo(W - 14, H / 2 - 4);
    pDC->MoveTo(W - 10, H / 2);
    pDC->LineTo(W - 14, H / 2 + 4);
    pDC->MoveTo(10, 10);
    pDC->LineTo(6, 14);
    pDC->MoveTo(10, 10);
    pDC->LineTo(14, 14);

    pDC->SelectObject(&m_penRed);
    for (int i = 0; i < kSamples; ++i) {
        // The 11 is added after the conversion, the integer H / 2 before it.
        const int x = crt::TruncateToInt(static_cast<double>(W - 20) * m_x[i] / 1000.0) + 11;
        const int y = crt::TruncateToInt(-m_y[i] * static_cast<double>(H - 20) / range + static_cast<double>(H / 2));
        if (i == 0)
            pDC->MoveTo(x, y);
        else
            pDC->LineTo(x, y);
    }

    pDC->TextOut(18, 1, CString("y"));
    pDC->TextOut(W - 15, H / 2 + 5, CString("x"));

    pDC->SelectObject(&m_penBlack);
    pDC->SelectObject(m_pFontSmall.get());
    for (int i = 1; i <= 9; ++i) {
        // The product comes before the division, both in integers.
        const int ty = (H - 20) * i / 10 + 10;
        pDC->MoveTo(8, ty);
        pDC->LineTo(12, ty);
        const int tx = (W - 20) * i / 10 + 10;
        pDC->MoveTo(tx, H / 2 - 2);
        pDC->LineTo(tx, H / 2 + 2);
        strLabel.Format("%i", i * 100);
        pDC->TextOut(tx, H / 2 + 10, strLabel);
    }
    for (int i = 1; i <= 4; ++i) {
        strLabel.Format("%i", crt::TruncateToInt(range / 10.0 * (5 - i)));
        pDC->TextOut(15, (H - 20) * i / 10 + 10, strLabel);
        // The range is negated before the division.
        strLabel.Format("%i", crt::TruncateToInt(-range / 10.0 * i));
        pDC->TextOut(15, (H - 20) * i / 10 + H / 2, strLabel);
    }

    pDC->SelectObject(m_pFontLarge.get());
    pDC->TextOut(W - 250, H - 70, CString("Programowanie obiektowe"));
    pDC->TextOut(W - 250, H - 55, CString("Zaliczenie 4. Przebieg nr 12"));
    pDC->TextOut(W - 250, H - 40, CString("Edmik Sinelog ReKOL gr.1"));

    CDC dcMemory;
    dcMemory.CreateCompatibleDC(pDC);
    CBitmap* pOldBitmap = dcMemory.SelectObject(&m_bmpEmblem);
    // The copy asks for W x H units, but only the emblem's own pixels reach the target.
    pDC->BitBlt(W - 90, H - 83, W, H, &dcMemory, 0, 0, SRCCOPY);
    dcMemory.SelectObject(pOldBitmap);

    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}
