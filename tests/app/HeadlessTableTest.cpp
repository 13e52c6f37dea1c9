/*
 * Checks the text that the headless commands make from a waveform: single numbers, the table of
 * samples and the one-line summary. A CWaveform gets its coefficients, the formatter turns it into
 * text, and the tests compare that text or read its numbers back. Infinities and NaN are covered
 * too, as some coefficients lead to them.
 */
#include "HeadlessTable.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "CrtConvert.h"
#include "Sinelog1.h"

namespace {

// A final line break adds no empty line here, so the tests that count lines cannot see whether it
// is there.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The text is the shortest that reads back as the same double: the smallest positive one needs no
// more than "5e-324". Zero keeps its minus sign, while NaN loses it.
TEST(HeadlessTable, NumbersUseTheShortestRoundTripText)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1, "1"},
        {1000, "1000"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "-0"},
        {1e300, "1e+300"},
        {4.9406564584124654e-324, "5e-324"},
        {7.281274354382827, "7.281274354382827"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {nan, "nan"},
        {-nan, "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatShortest(c.value), c.text);
}

TEST(HeadlessTable, DefaultTableHasTheHeaderAndTheSamplesOnly)
{
    CWaveform waveform;
    const std::string table = FormatSampleTable(waveform);
    const std::vector<std::string> lines = Lines(table);
    ASSERT_EQ(lines.size(), 1001u);
    // Checked on the raw text, since Lines drops the line breaks.
    EXPECT_EQ(table.back(), '\n');
    EXPECT_EQ(lines[0], "x,y");
    ASSERT_EQ(lines[1].substr(0, 2), "1,");
    EXPECT_NEAR(crt::atof(lines[1].substr(2)), 7.28127, 5e-6);
    // The header takes index 0, so the index of a line equals its x.
    EXPECT_EQ(lines[253].substr(0, 4), "253,");
    EXPECT_EQ(lines[1000].substr(0, 5), "1000,");
    // Every sample reads back to exactly the value the sampling pass computed.
    for (int i = 0; i < CWaveform::kSamples; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(crt::atof(line.substr(line.find(',') + 1)), waveform.GetSamples()[i]) << line;
    }
}

// The range is the maximum less the minimum: 0 less -inf gives inf, and a NaN minimum makes the
// range NaN.
TEST(HeadlessTable, SummaryHasTheHeaderAndOneLineOfExtremes)
{
    const struct {
        std::array<double, 6> coefficients;
        const char* text;
    } cases[] = {
        {{10, 10, 10, 10, 10, 10}, "max,min,range\n10.989249933655024,-11.09019023033202,22.079440163987044\n"},
        {{10, 10, 10, 0, 10, 10}, "max,min,range\n0,nan,nan\n"},
        {{10, 10, 10, 10, 10, 0}, "max,min,range\n0,-inf,inf\n"},
        {{0, 10, 0, 10, 0, 10}, "max,min,range\n0,0,0\n"},
        {{0, 10, 0, 10, -10, 10}, "max,min,range\n1,0,1\n"},
    };
    for (const auto& c : cases) {
        CWaveform waveform;
        const auto& k = c.coefficients;
        waveform.SetCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
        EXPECT_EQ(FormatSampleSummary(waveform), c.text) << testing::PrintToString(k);
    }
}

TEST(HeadlessTable, NonFiniteSamples)
{
    CWaveform waveform;
    waveform.SetCoefficients(10, 10, 10, 0, 10, 10);
    std::vector<std::string> lines = Lines(FormatSampleTable(waveform));
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[1], "1,nan");

    // The same waveform is used again, so the new coefficients must replace the NaN samples.
    waveform.SetCoefficients(10, 10, 10, 10, 10, 0);
    lines = Lines(FormatSampleTable(waveform));
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[1000], "1000,-inf");
}

}  // namespace
