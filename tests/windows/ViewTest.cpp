// The view's drawing: 800 x 600 logical units stretched over whatever client area it has, on
// the screen and on a page larger than the window alike.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

#include "CRect.h"
#include "GdiConstants.h"
#include "RecordingDC.h"
#include "PainterDC.h"
#include "WidgetOf.h"
#include "FrameFixture.h"

namespace {

class ViewTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        ASSERT_TRUE(LoadFrame());
        ASSERT_NE(View(), nullptr);
    }
    void SetClientSize(int cx, int cy) { native::WidgetOf(View())->resize(cx, cy); }
};

// What a drawing call did, without the identity of objects that belong to one context only.
std::string Describe(const DcRecord& record)
{
    std::string text = std::to_string(static_cast<int>(record.call));
    for (long long arg : record.args)
        text.append(" ").append(std::to_string(arg));
    text += " '" + record.text + "'";
    return text;
}

struct ClientSize {
    int cx;
    int cy;
};

void PrintTo(const ClientSize& size, std::ostream* os)
{
    *os << size.cx << "x" << size.cy;
}

class ViewMappingTest : public ViewTest, public ::testing::WithParamInterface<ClientSize> {};

TEST_P(ViewMappingTest, StretchesTheLogicalSpaceOverTheClientAreaAndDrawsThePlotInIt)
{
    const ClientSize size = GetParam();
    SetClientSize(size.cx, size.cy);
    CRect rectClient;
    View()->GetClientRect(rectClient);
    ASSERT_EQ(rectClient, CRect(0, 0, size.cx, size.cy));

    RecordingDC dc;
    View()->OnDraw(&dc);
    const std::vector<DcRecord>& records = dc.GetRecords();
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[0].call, DcCall::SetMapMode);
    EXPECT_EQ(records[0].args, (std::vector<long long>{MM_ANISOTROPIC}));
    EXPECT_EQ(records[1].call, DcCall::SetViewportExt);
    EXPECT_EQ(records[1].args, (std::vector<long long>{size.cx, size.cy}));
    EXPECT_EQ(records[2].call, DcCall::SetWindowExt);
    EXPECT_EQ(records[2].args, (std::vector<long long>{800, 600}));
    EXPECT_EQ(records[3].call, DcCall::DPtoLP);
    EXPECT_EQ(records[3].args, (std::vector<long long>{0, 0, size.cx, size.cy}));
    EXPECT_EQ(records[3].result, (std::vector<long long>{0, 0, 800, 600}));

    // Whatever the client size, the plot itself is the one drawn into 800 x 600 logical units.
    RecordingDC reference;
    m_pDoc->m_waveform.Draw(&reference, CRect(0, 0, 800, 600));
    std::vector<std::string> drawn;
    std::vector<std::string> expected;
    for (std::size_t i = 4; i < records.size(); ++i)
        drawn.push_back(Describe(records[i]));
    for (const DcRecord& record : reference.GetRecords())
        expected.push_back(Describe(record));
    EXPECT_EQ(drawn, expected);

    CRect logical(0, 0, 800, 600);
    dc.LPtoDP(logical);
    EXPECT_EQ(logical, CRect(0, 0, size.cx, size.cy));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewMappingTest,
                         ::testing::Values(ClientSize{800, 600}, ClientSize{400, 300}, ClientSize{1000, 700},
                                           ClientSize{1200, 300}, ClientSize{333, 777}, ClientSize{1, 1}),
                         [](const auto& info) {
                             return std::to_string(info.param.cx) + "x" + std::to_string(info.param.cy);
                         });

TEST_F(ViewTest, AnEmptyClientAreaDrawsHarmlessly)
{
    for (const ClientSize size : {ClientSize{0, 0}, ClientSize{0, 300}, ClientSize{400, 0}}) {
        SetClientSize(size.cx, size.cy);
        RecordingDC dc;
        View()->OnDraw(&dc);
        EXPECT_FALSE(dc.GetRecords().empty());
    }
}

// A page is larger than the window; the plot covers the client area's size in device units at
// its top-left corner, exactly as the window shows it, and nothing else of the page.
TEST_F(ViewTest, APrintedPageShowsThePlotAtTheClientSizeInDeviceUnits)
{
    const int cx = 500;
    const int cy = 350;
    SetClientSize(cx, cy);
    const auto draw = [this](CDC* pDC) { View()->OnDraw(pDC); };
    const QImage page = RenderToImage(cx * 3, cy * 4, draw);
    const QImage window = RenderToImage(cx, cy, draw);
    ASSERT_FALSE(page.isNull());
    ASSERT_FALSE(window.isNull());

    EXPECT_EQ(page.copy(0, 0, cx, cy), window);
    QImage outside = page.copy();
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            outside.setPixel(x, y, qRgb(255, 255, 255));
    QImage white(outside.size(), outside.format());
    white.fill(Qt::white);
    EXPECT_EQ(outside, white) << "the plot reaches beyond " << cx << "x" << cy;

    SetClientSize(cx * 2, cy);
    const QImage wider = RenderToImage(cx * 3, cy * 4, draw);
    EXPECT_EQ(wider.copy(0, 0, cx * 2, cy), RenderToImage(cx * 2, cy, draw)) << "a wider window prints a wider plot";
}

}  // namespace
