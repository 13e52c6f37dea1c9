/*
 * Checks the CSV text that FormatSampleTable makes of a CWaveform, and the number format
 * underneath it. The text is split into lines, so a line's index is also its sample number: index
 * 0 is the header, 1 to 1000 the samples, 1001 the footer with the extremes. Values are read back
 * through crt::atof and compared with the waveform's own samples.
 */
#include "HeadlessTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "CrtConvert.h"
#include "Sinelog1.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline drops the line end, so a newline after the last line adds no empty entry to the
    // count.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(HeadlessTable, NumbersUseTheShortestRoundTripText)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Zero keeps its sign in the text, NaN loses it: -0.0 gives "-0", but -nan gives "nan".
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

TEST(HeadlessTable, DefaultTableHasHeaderSamplesAndExtremes)
{
    CWaveform waveform;
    const std::vector<std::string> lines = Lines(FormatSampleTable(waveform));
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(lines[0], "x,y");
    ASSERT_EQ(lines[1].substr(0, 2), "1,");
    EXPECT_NEAR(crt::atof(lines[1].substr(2)), 7.28127, 5e-6);
    EXPECT_EQ(lines[253].substr(0, 4), "253,");
    EXPECT_EQ(lines[1000].substr(0, 5), "1000,");
    // Every sample reads back to exactly the value the sampling pass computed.
    for (int i = 0; i < CWaveform::kSamples; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(crt::atof(line.substr(line.find(',') + 1)), waveform.GetSamples()[i]) << line;
    }
    const std::string& footer = lines[1001];
    ASSERT_EQ(footer.substr(0, 6), "# max=");
    const std::size_t min = footer.find(",min=");
    const std::size_t range = footer.find(",range=");
    ASSERT_NE(min, std::string::npos);
    ASSERT_NE(range, std::string::npos);
    // The offsets 6, 5 and 7 are the lengths of "# max=", ",min=" and ",range=". The range is
    // maximum less minimum: 10.9892 + 11.0902 = 22.0794.
    EXPECT_NEAR(crt::atof(footer.substr(6, min - 6)), 10.9892, 5e-5);
    EXPECT_NEAR(crt::atof(footer.substr(min + 5, range - min - 5)), -11.0902, 5e-5);
    EXPECT_NEAR(crt::atof(footer.substr(range + 7)), 22.0794, 5e-5);
}

TEST(HeadlessTable, NonFiniteValuesAndExtremes)
{
    CWaveform waveform;
    waveform.SetCoefficients(10, 10, 10, 0, 10, 10);
    std::vector<std::string> lines = Lines(FormatSampleTable(waveform));
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(lines[1], "1,nan");
    EXPECT_EQ(lines[1001], "# max=0,min=nan,range=nan");

    waveform.SetCoefficients(10, 10, 10, 10, 10, 0);
    lines = Lines(FormatSampleTable(waveform));
    EXPECT_EQ(lines[1000], "1000,-inf");
    // With a maximum of 0 and a minimum of -inf the range is 0 - (-inf) = inf.
    EXPECT_EQ(lines[1001], "# max=0,min=-inf,range=inf");
}

}  // namespace
