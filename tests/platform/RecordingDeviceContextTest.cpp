/*
 * Pins down the made-up font metrics of RecordingDeviceContext and the text log it keeps of
 * drawing calls. A memory context created from it writes into the same log under its own prefix,
 * so one list shows the order of calls across both.
 */
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/LogFont.h"

namespace {

TEST(RecordingDeviceContextTest, MetricsAreSimpleFunctionsOfTheFont) {
    struct Case {
        int height, weight;
        int tmHeight, ascent, descent, internalLeading, advance;
    };
    // A negative height leaves out the internal leading: -16 gives ascent 16 plus descent 4, a
    // cell of 20 with leading 4. A positive 20 is the whole cell and gives the same result, as
    // does 0. The advance is half of 16, and one more at weight 700.
    const Case cases[] = {
        {-16, 400, 20, 16, 4, 4, 8},
        {-16, 700, 20, 16, 4, 4, 9},
        {20, 400, 20, 16, 4, 4, 8},
        {-10, 400, 12, 9, 3, 2, 5},
        {0, 400, 20, 16, 4, 4, 8},
        {-1, 400, 1, 0, 1, 0, 1},
        {INT32_MIN, 400, 1310720, 1048576, 262144, 262144, 524288},  // clamped, no overflow
    };
    for (const Case& c : cases) {
        RecordingDeviceContext dc;
        dc.SelectFont(MakeLogFont(u"Times New Roman", c.height, c.weight));
        TEXTMETRICW tm;
        dc.GetTextMetrics(tm);
        EXPECT_EQ(tm.tmHeight, c.tmHeight) << c.height;
        EXPECT_EQ(tm.tmAscent, c.ascent) << c.height;
        EXPECT_EQ(tm.tmDescent, c.descent) << c.height;
        EXPECT_EQ(tm.tmInternalLeading, c.internalLeading) << c.height;
        EXPECT_EQ(dc.GetTextExtentPoint32(u"abc"), (SIZE{3 * c.advance, c.tmHeight}))
            << c.height;
    }
}

TEST(RecordingDeviceContextTest, LogsEveryCallAndKeepsStateLikeGdi) {
    RecordingDeviceContext dc;
    const LOGFONTW previous = dc.SelectFont(MakeLogFont(u"Symbol", -12, 400, false, 2));
    EXPECT_TRUE(SameLogFont(previous, DefaultDeviceFont()));
    dc.MoveTo(1, 2);
    dc.LineTo(5, 2);
    RECT r{0, 0, 50, 20};
    dc.DrawText(u"a&b", r, DT_NOCLIP);
    dc.FillSolidRect(RECT{0, 0, 4, 4}, RGB(255, 0, 0));
    auto memory = dc.CreateCompatibleDC();
    memory->SelectBitmap(std::make_shared<Bitmap>(31, 48));
    dc.TransparentBlt(3, 4, 31, 48, memory.get(), 0, 0, 31, 48, RGB(255, 255, 255));

    // Colours are logged as the raw COLORREF, with red in the low byte, so RGB(255, 0, 0) reads
    // 0000FF. FillSolidRect shows up as two calls because it sets the background colour first, and
    // that colour stays set.
    const std::vector<std::string> expected = {
        "SelectFont(Symbol,-12,400,0,2)",
        "MoveTo(1,2)",
        "LineTo(5,2)",
        "DrawText(\"a&b\",0,0,50,20,000100)",
        "SetBkColor(0000FF)",
        "FillRect(0,0,4,4,0000FF)",
        "CreateCompatibleDC(mem1)",
        "mem1:SelectBitmap(31,48)",
        "TransparentBlt(3,4,31,48,mem1,0,0,31,48,FFFFFF)",
    };
    EXPECT_EQ(dc.Log(), expected);
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{5, 2}));
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 0, 0));
    EXPECT_EQ(dc.Calls("LineTo").size(), 1u);
    EXPECT_EQ(memory->GetDeviceCaps(HORZRES), 31);
}

}  // namespace
