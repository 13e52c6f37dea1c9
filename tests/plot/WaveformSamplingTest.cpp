/*
 * Checks the curve that CWaveform samples and how it stores its six coefficients. The sampling
 * tests set coefficients, call Sample() and compare the returned extremes with the buffers behind
 * GetSamples() and GetAbscissae(). New coefficients leave the sample buffer as it was until the
 * next Sample(), so the order of these calls matters. Results for zero divisors, NaN and overflow
 * are pinned too, so a change to the arithmetic must keep them.
 */
#include "Sinelog1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equal as doubles, with NaN equal to NaN.
bool SameValue(double a, double b)
{
    // NaN is unequal to itself under ==, so it needs its own test. The infinities need none, and
    // -0.0 passes for 0.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

TEST(WaveformSampling, DefaultCoefficientsGiveTheKnownCurve)
{
    CWaveform waveform;
    const WaveformExtremes extremes = waveform.Sample();
    const double* y = waveform.GetSamples();
    const double* x = waveform.GetAbscissae();

    EXPECT_EQ(x[0], 1.0);
    EXPECT_EQ(x[999], 1000.0);
    EXPECT_NEAR(y[0], 7.28127, 5e-6);
    const auto highest = std::max_element(y, y + CWaveform::kSamples);
    const auto lowest = std::min_element(y, y + CWaveform::kSamples);
    // Sample i belongs to x = i + 1, so the peak at x = 253 is index 252.
    EXPECT_EQ(x[highest - y], 253.0);
    EXPECT_EQ(x[lowest - y], 11.0);
    EXPECT_NEAR(extremes.max, 10.9892, 5e-5);
    EXPECT_NEAR(extremes.min, -11.0902, 5e-5);
    // Exact equality works here because the highest sample is positive and the lowest negative.
    // When the samples stay on one side of zero, one extreme is 0 instead.
    EXPECT_EQ(extremes.max, *highest);
    EXPECT_EQ(extremes.min, *lowest);
    EXPECT_NEAR(extremes.range, 22.0794, 5e-5);
}

struct ExtremesCase {
    const char* name;
    std::array<double, 6> coef;
    double max;
    double min;
    double range;
};

// D * 1000 overflows to infinity while D * 999 does not, so only the last value is NaN.
constexpr double kLastOverflows = 1.798e305;

// Zero counts towards both extremes: for y = 1/x the smallest sample is 0.001, yet the minimum is
// 0 and the range 1.0. In the rows with NaN the maximum stays 0, while the minimum and the range
// become NaN.
const ExtremesCase kExtremes[] = {
    {"B = 0: every first term infinite", {10, 0, 10, 10, 10, 10}, kInf, -kInf, kInf},
    {"A = B = 0: first term NaN", {0, 0, 10, 10, 10, 10}, 0, kNaN, kNaN},
    {"F = 0: third term infinite", {10, 10, 10, 10, 10, 0}, 0, -kInf, kInf},
    {"E = F = 0: third term NaN", {10, 10, 10, 10, 0, 0}, 0, kNaN, kNaN},
    {"D = 0", {10, 10, 10, 0, 10, 10}, 0, kNaN, kNaN},
    {"D = 0 and C = 0", {10, 10, 0, 0, 10, 10}, 0, kNaN, kNaN},
    {"D < 0", {10, 10, 10, -1, 10, 10}, 0, kNaN, kNaN},
    {"all zero", {0, 0, 0, 0, 0, 0}, 0, kNaN, kNaN},
    {"A = C = E = 0: all values zero", {0, 10, 0, 10, 0, 10}, 0, 0, 0},
    {"y = 1/x: all values positive", {0, 10, 0, 10, -10, 10}, 1.0, 0, 1.0},
};

TEST(WaveformSampling, ExtremesAndRangeFollowIeeeArithmetic)
{
    for (const auto& c : kExtremes) {
        CWaveform waveform;
        waveform.SetCoefficients(c.coef[0], c.coef[1], c.coef[2], c.coef[3], c.coef[4], c.coef[5]);
        const WaveformExtremes extremes = waveform.Sample();
        EXPECT_PRED2(SameValue, extremes.max, c.max) << c.name;
        EXPECT_PRED2(SameValue, extremes.min, c.min) << c.name;
        EXPECT_PRED2(SameValue, extremes.range, c.range) << c.name;
    }
}

TEST(WaveformSampling, AMinimumTooLargeToSquareMakesTheRangeInfinite)
{
    CWaveform waveform;
    waveform.SetCoefficients(1e200, 1, 0, 10, 0, 10);
    const WaveformExtremes extremes = waveform.Sample();
    EXPECT_TRUE(std::isfinite(extremes.min));
    // Squaring 1.34e154 gives about 1.7956e308, just under the largest double, so a minimum near
    // the 1e200 scale of the first coefficient overflows when squared.
    EXPECT_LT(extremes.min, -1.34e154);
    EXPECT_TRUE(std::isfinite(extremes.max));
    EXPECT_EQ(extremes.range, kInf);
}

TEST(WaveformSampling, OnlyTheOverflowingLastValueIsNaN)
{
    CWaveform waveform;
    waveform.SetCoefficients(10, 10, 10, kLastOverflows, 10, 10);
    const WaveformExtremes extremes = waveform.Sample();
    const double* y = waveform.GetSamples();
    // The end pointer y + 999 leaves out the last sample, where 1.798e305 * 1000 passes the
    // largest double, about 1.7977e308.
    EXPECT_TRUE(std::all_of(y, y + 999, [](double v) { return std::isfinite(v); }));
    EXPECT_TRUE(std::isnan(y[999]));
    EXPECT_GT(extremes.max, 0.0);
    EXPECT_TRUE(std::isnan(extremes.min));
    EXPECT_TRUE(std::isnan(extremes.range));
}

TEST(WaveformSampling, EverySampleIsRecomputed)
{
    CWaveform waveform;
    waveform.Sample();
    const double before = waveform.GetSamples()[0];
    waveform.SetCoefficients(0, 10, 0, 10, -10, 10);
    // Still the old curve: SetCoefficients() alone must not touch the samples.
    EXPECT_EQ(waveform.GetSamples()[0], before);
    waveform.Sample();
    EXPECT_EQ(waveform.GetSamples()[0], 1.0);
    EXPECT_EQ(waveform.GetSamples()[999], 1.0 / 1000.0);
}

// Comparing bit patterns tells -0.0 from 0.0 and one NaN payload from another, which == cannot do.
std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

TEST(WaveformCoefficients, DefaultToTenAndComeBackBitForBit)
{
    CWaveform waveform;
    // The caller owns the returned array and must release it with delete[], hence the array form
    // of unique_ptr.
    const std::unique_ptr<double[]> defaults(waveform.GetCoefficients());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(defaults[i], 10.0) << i;

    const double payloadNaN = std::bit_cast<double>(std::uint64_t{0x7FF800000000BEEFu});
    const double given[6] = {-0.0, kInf, -kInf, payloadNaN, 4.9406564584124654e-324, -1.5};
    waveform.SetCoefficients(given[0], given[1], given[2], given[3], given[4], given[5]);
    const std::unique_ptr<double[]> back(waveform.GetCoefficients());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Bits(back[i]), Bits(given[i])) << i;
}

TEST(WaveformCoefficients, EveryCallReturnsAFreshArray)
{
    CWaveform waveform;
    const std::unique_ptr<double[]> first(waveform.GetCoefficients());
    const std::unique_ptr<double[]> second(waveform.GetCoefficients());
    // Both arrays are still alive here, so equal addresses could only mean shared storage.
    EXPECT_NE(first.get(), second.get());
    first[0] = 99.0;
    EXPECT_EQ(second[0], 10.0);
    const std::unique_ptr<double[]> third(waveform.GetCoefficients());
    EXPECT_EQ(third[0], 10.0);
}

}  // namespace
