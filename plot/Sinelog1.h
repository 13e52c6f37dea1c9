// The waveform: the six coefficients of F(x) = A*sin(x)/B + C*sin(ln(D*x)) - E/(F*x), the
// 1000 abscissae and the values of the latest sampling, and the drawing of the whole plot.
#pragma once

#include <memory>

#include "CBitmap.h"
#include "CBrush.h"
#include "CPen.h"

class CDC;
class CFont;
class CRect;

// What one sampling pass finds besides the values: its extremes and the range that scales the plot.
struct WaveformExtremes {
    double max;
    double min;
    double range;
};

// The lowest and highest values F takes at the abscissae; both NaN when every value is NaN.
struct WaveformValueRange {
    double lowest;
    double highest;
};

class CWaveform {
public:
    static constexpr int kSamples = 1000;

    CWaveform();
    CWaveform(const CWaveform&) = delete;
    CWaveform& operator=(const CWaveform&) = delete;
    virtual ~CWaveform();

    // Stores the coefficients as given, in the order of the formula; nothing is checked.
    void SetCoefficients(double a, double b, double c, double d, double e, double f);
    // A new array of six doubles holding A to F; the caller owns it and frees it with delete[].
    double* GetCoefficients() const;

    // Evaluates F at every abscissa into the samples and returns their extremes and range.
    WaveformExtremes Sample();
    const double* GetSamples() const { return m_y; }
    // The range of the values the next sampling finds, NaNs left out; the stored samples are
    // left as they are, so a picture being drawn meanwhile is not disturbed.
    WaveformValueRange ValueRange() const;
    const double* GetAbscissae() const { return m_x; }

    // Samples, then draws the whole plot in logical units from (0, 0), using only the
    // rectangle's width and height. Restores the pen and brush it found; leaves the large font
    // selected and the background transparent.
    void Draw(CDC* pDC, const CRect& rect);

private:
    // F at x under the current coefficients.
    double ValueAt(double x) const;

    double m_coef[6];
    double m_y[kSamples];
    double m_x[kSamples];
    CBrush m_brushWhite;
    CPen m_penBlack;
    CPen m_penRed;
    CPen m_penWhite;
    std::unique_ptr<CFont> m_pFontSmall;
    std::unique_ptr<CFont> m_pFontLarge;
    CBitmap m_bmpEmblem;
};
