/*
 * Checks, pixel by pixel, what drawing through RasterDeviceContext leaves in an in-memory Bitmap:
 * lines, rectangles, clipping, inversion, block copies and text. Most tests build a Canvas, draw
 * through its dc and read the result from the bitmap that the dc shares. A new Canvas is expected
 * to be all white, since many checks count coloured pixels without clearing it first. Edges are
 * half-open throughout: a shape given right 10 has its last pixel in column 9.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "support/TestOutput.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Canvas {
    // The bitmap member must stay declared before dc: members are initialised in declaration
    // order, and dc is built from the finished bitmap pointer.
    Canvas(int w = 40, int h = 30) : bitmap(std::make_shared<Bitmap>(w, h)), dc(bitmap) {}
    // Reads the bitmap directly, so a clip region selected into dc has no influence here, while
    // dc.GetPixel answers CLR_INVALID outside the clip.
    COLORREF At(int x, int y) const { return bitmap->GetPixel(x, y); }
    // Scans the whole bitmap, so a stray pixel anywhere changes the count, not only one near the
    // shape under test.
    int CountColor(COLORREF c) const {
        int n = 0;
        for (int y = 0; y < bitmap->Height(); ++y) {
            for (int x = 0; x < bitmap->Width(); ++x) n += bitmap->GetPixel(x, y) == c;
        }
        return n;
    }
    BitmapPtr bitmap;
    RasterDeviceContext dc;
};

TEST(RasterPixelRulesTest, LineToLeavesOutItsEndPoint) {
    struct Case {
        const char* name;
        POINT from, to;
        int pixels;
    };
    // The diagonal from (1,1) to (6,6) paints (1,1) to (5,5), which is 5 pixels. Drawn backwards
    // from x 12 to 2, the line paints 12 down to 3, so it is x 2 that stays white.
    const Case cases[] = {
        {"horizontal", {2, 5}, {12, 5}, 10},
        {"vertical", {3, 1}, {3, 9}, 8},
        {"diagonal", {1, 1}, {6, 6}, 5},
        {"backwards", {12, 5}, {2, 5}, 10},
        {"zero length", {4, 4}, {4, 4}, 0},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.dc.SelectPen(Pen{PS_SOLID, 1, kBlack});
        canvas.dc.MoveTo(c.from.x, c.from.y);
        canvas.dc.LineTo(c.to.x, c.to.y);
        EXPECT_EQ(canvas.CountColor(kBlack), c.pixels) << c.name;
        EXPECT_EQ(canvas.At(c.to.x, c.to.y), kWhite) << c.name;
        // A zero-length line has the same start and end, and that pixel must stay white, so the
        // start is checked only when something is drawn.
        if (c.pixels) {
            EXPECT_EQ(canvas.At(c.from.x, c.from.y), kBlack) << c.name;
        }
        // The position moves onto the end point although that pixel is not painted; the next
        // LineTo then starts there and paints it, which joins lines without painting a corner
        // twice.
        EXPECT_EQ(canvas.dc.GetCurrentPosition(), c.to) << c.name;
    }
}

TEST(RasterPixelRulesTest, DottedPenLeavesGapsInBackgroundColourWhenOpaque) {
    Canvas canvas;
    canvas.dc.SelectPen(Pen{PS_DOT, 1, kBlack});
    canvas.dc.SetBkColor(kRed);
    canvas.dc.MoveTo(0, 2);
    canvas.dc.LineTo(12, 2);
    // Three on, three off.
    const COLORREF expected[] = {kBlack, kBlack, kBlack, kRed, kRed, kRed,
                                 kBlack, kBlack, kBlack, kRed, kRed, kRed};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(canvas.At(x, 2), expected[x]) << x;

    // A fresh row is used because row 2 already holds red gaps. In transparent mode the gap at x 3
    // to 5 keeps what was there, so x 4 is still white.
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.MoveTo(0, 4);
    canvas.dc.LineTo(12, 4);
    EXPECT_EQ(canvas.At(4, 4), kWhite);
}

TEST(RasterPixelRulesTest, RectangleLeavesOutRightAndBottomAndFillsWithTheBrush) {
    Canvas canvas;
    canvas.dc.SelectPen(Pen{PS_SOLID, 1, kBlack});
    canvas.dc.SelectBrush(Brush::Solid(kBlue));
    canvas.dc.Rectangle(2, 3, 10, 8);
    EXPECT_EQ(canvas.At(2, 3), kBlack);
    EXPECT_EQ(canvas.At(9, 7), kBlack);    // last outline pixel
    EXPECT_EQ(canvas.At(10, 7), kWhite);   // right edge excluded
    EXPECT_EQ(canvas.At(9, 8), kWhite);    // bottom edge excluded
    EXPECT_EQ(canvas.At(5, 5), kBlue);     // interior from the brush
    // The outline covers columns 2 to 9 and rows 3 to 7. That is two full rows of 8 plus 3 more
    // pixels on each side, 22 in all, around an interior of 6 by 3.
    EXPECT_EQ(canvas.CountColor(kBlack), 2 * 8 + 2 * 3);
    EXPECT_EQ(canvas.CountColor(kBlue), 6 * 3);

    // Without a pen the fill is one pixel smaller on the right and at the bottom.
    Canvas bare;
    bare.dc.SelectPen(Pen{PS_NULL, 1, kBlack});
    bare.dc.SelectBrush(Brush::Solid(kBlue));
    bare.dc.Rectangle(2, 3, 10, 8);
    // The box is 8 by 5 pixels with its outline; without a pen it loses one column and one row,
    // which leaves 7 by 4.
    EXPECT_EQ(bare.CountColor(kBlue), 7 * 4);
}

TEST(RasterPixelRulesTest, FillRectExcludesRightAndBottomAndRespectsTheClip) {
    Canvas canvas;
    const Region clip = Region::FromRect(RECT{0, 0, 5, 30});
    canvas.dc.SelectClipRgn(&clip);
    canvas.dc.FillRect(RECT{2, 2, 8, 4}, Brush::Solid(kRed));
    // The fill covers columns 2 to 7 and rows 2 and 3, but the clip ends before column 5, so only
    // columns 2, 3 and 4 turn red.
    EXPECT_EQ(canvas.CountColor(kRed), 3 * 2);
    EXPECT_EQ(canvas.dc.GetPixel(6, 2), CLR_INVALID);  // outside the clip
    // A null region removes the clip. The same rectangle is then filled whole, and the 6 pixels
    // already red are simply painted again, so the total is 12 and not 18.
    canvas.dc.SelectClipRgn(nullptr);
    canvas.dc.FillSolidRect(RECT{2, 2, 8, 4}, kRed);
    EXPECT_EQ(canvas.CountColor(kRed), 6 * 2);
    EXPECT_EQ(canvas.dc.GetBkColor(), kRed);  // as CDC::FillSolidRect leaves it
}

// A paint area holds whatever clip region the drawing selects or drops, as a window's update
// region holds in its paint: fills, inversions, shapes and copies all stay inside it.
TEST(RasterPixelRulesTest, PaintAreaHoldsUnderEveryClipRegion) {
    // The area is rows 10 to 19 over the full width. Together with the left region, which is
    // columns 0 to 9, it leaves 10 by 10 pixels open to drawing.
    const RECT area{0, 10, 40, 20};
    const Region left = Region::FromRect(RECT{0, 0, 10, 30});
    Canvas source;
    // The source is blue so that the copy adds no red of its own; the red counted in that case
    // comes only from the strip filled afterwards.
    source.dc.FillSolidRect(RECT{0, 0, 40, 30}, kBlue);
    struct Case {
        const char* name;
        const Region* clip;
        std::function<void(RasterDeviceContext&)> draw;
        int red;  // red pixels at the end, the two columns filled last included
    };
    const Case cases[] = {
        {"fill, no clip", nullptr,
         [](RasterDeviceContext& dc) {
             dc.FillSolidRect(RECT{0, 0, 40, 30}, kRed);
         },
         40 * 10},
        {"fill, clip region", &left,
         [](RasterDeviceContext& dc) {
             dc.FillSolidRect(RECT{0, 0, 40, 30}, kRed);
         },
         10 * 10},
        {"shape", nullptr,
         [](RasterDeviceContext& dc) {
             dc.SelectPen(Pen{PS_NULL, 1, kBlack});
             dc.SelectBrush(Brush::Solid(kRed));
             // With a null pen the fill stops one pixel short on the right and at the bottom, so
             // 41 and 31 are needed to cover the full 40 by 30 canvas.
             dc.Rectangle(0, 0, 41, 31);
         },
         40 * 10},
        {"inversion", nullptr,
         [](RasterDeviceContext& dc) {
             // Inverting white gives black, so the only red left to count is the later strip, 2
             // columns by 10 rows.
             dc.InvertRect(RECT{0, 0, 40, 30});
         },
         2 * 10},
        {"copy", nullptr,
         [&source](RasterDeviceContext& dc) { dc.BitBlt(0, 0, 40, 30, &source.dc, 0, 0, SRCCOPY); },
         2 * 10},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        // Painted before the area is set, so that every pixel outside it starts out white and any
        // leak shows.
        canvas.dc.FillSolidRect(RECT{0, 0, 40, 30}, kWhite);
        canvas.dc.SetPaintArea(&area);
        canvas.dc.SelectClipRgn(c.clip);
        c.draw(canvas.dc);
        canvas.dc.SelectClipRgn(nullptr);
        canvas.dc.FillSolidRect(RECT{0, 0, 2, 30}, kRed);  // the clip dropped: still the area
        canvas.dc.SetPaintArea(nullptr);
        int outside = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                if ((y < 10 || y >= 20) && canvas.At(x, y) != kWhite) ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << c.name;
        EXPECT_EQ(canvas.CountColor(kRed), c.red) << c.name;
        // Once ended, the whole bitmap takes drawing again.
        canvas.dc.FillSolidRect(RECT{0, 0, 40, 30}, kRed);
        EXPECT_EQ(canvas.CountColor(kRed), 40 * 30) << c.name;
    }
}

TEST(RasterPixelRulesTest, InvertRectTwiceRestoresTheImage) {
    Canvas canvas;
    canvas.dc.FillSolidRect(RECT{0, 0, 20, 30}, RGB(10, 200, 30));
    canvas.dc.SetPixel(3, 3, kRed);
    // Copies the Bitmap and not the shared pointer; a second pointer would make the last loop
    // compare the bitmap with itself.
    const Bitmap before = *canvas.bitmap;
    // The rectangle spans columns 1 to 24 and so crosses from the filled part, which ends at
    // column 19, into the white part.
    canvas.dc.InvertRect(RECT{1, 1, 25, 20});
    EXPECT_EQ(canvas.At(3, 3), RGB(0, 255, 255));
    EXPECT_EQ(canvas.At(22, 5), kBlack);  // white XOR white
    canvas.dc.InvertRect(RECT{1, 1, 25, 20});
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) ASSERT_EQ(canvas.At(x, y), before.GetPixel(x, y));
    }
}

TEST(RasterPixelRulesTest, SrcAndOfABlackOnWhitePieceKeepsTheBackgroundWhereItIsWhite) {
    Canvas target;
    target.dc.FillSolidRect(RECT{0, 0, 40, 30}, RGB(200, 100, 50));
    RasterDeviceContext piece;
    auto bits = std::make_shared<Bitmap>(4, 4, kWhite);
    bits->SetPixel(1, 1, kBlack);
    bits->SetPixel(2, 2, kBlack);
    piece.SelectBitmap(bits);
    // AND with white, all bits set, keeps the target colour, and AND with black gives black
    // whatever was there.
    ASSERT_TRUE(target.dc.BitBlt(10, 10, 4, 4, &piece, 0, 0, SRCAND));
    EXPECT_EQ(target.At(10, 10), RGB(200, 100, 50));
    EXPECT_EQ(target.At(11, 11), kBlack);
    EXPECT_EQ(target.At(12, 12), kBlack);
    EXPECT_EQ(target.At(13, 13), RGB(200, 100, 50));

    // A plain copy brings the white pixels along too, unlike the AND above.
    ASSERT_TRUE(target.dc.BitBlt(0, 0, 4, 4, &piece, 0, 0, SRCCOPY));
    EXPECT_EQ(target.At(0, 0), kWhite);
    EXPECT_EQ(target.At(1, 1), kBlack);
}

TEST(RasterPixelRulesTest, TransparentBltSkipsTheKeyColourAndScales) {
    Canvas target;
    target.dc.FillSolidRect(RECT{0, 0, 40, 30}, kBlue);
    RasterDeviceContext piece;
    auto bits = std::make_shared<Bitmap>(2, 2, kWhite);
    bits->SetPixel(0, 0, kRed);
    piece.SelectBitmap(bits);
    // Each source pixel becomes a 2 by 2 block. The red one at (0,0) lands on (4,4) to (5,5); the
    // other three match the key and leave the blue alone.
    ASSERT_TRUE(target.dc.TransparentBlt(4, 4, 4, 4, &piece, 0, 0, 2, 2, kWhite));
    EXPECT_EQ(target.CountColor(kRed), 4);  // one source pixel doubled in each direction
    EXPECT_EQ(target.At(4, 4), kRed);
    EXPECT_EQ(target.At(5, 5), kRed);
    EXPECT_EQ(target.At(6, 6), kBlue);

    // StretchBlt has no key colour, so source pixel (1,1) does paint its white block at (22,2). It
    // comes after the red count because it adds red of its own.
    ASSERT_TRUE(target.dc.StretchBlt(20, 0, 4, 4, &piece, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(target.At(22, 2), kWhite);
}

TEST(RasterPixelRulesTest, MemoryContextSwapsBitmaps) {
    RasterDeviceContext screen;
    auto memory = screen.CreateCompatibleDC();
    // A new memory context holds a 1 by 1 bitmap, and HORZRES follows the width of whichever
    // bitmap is selected.
    EXPECT_EQ(memory->GetDeviceCaps(HORZRES), 1);
    auto bits = std::make_shared<Bitmap>(8, 6);
    BitmapPtr old = memory->SelectBitmap(bits);
    EXPECT_EQ(old->Width(), 1);
    EXPECT_EQ(memory->GetDeviceCaps(HORZRES), 8);
    memory->FillSolidRect(RECT{0, 0, 8, 6}, kRed);
    EXPECT_EQ(bits->GetPixel(7, 5), kRed);
    // SelectBitmap answers the bitmap it replaces, so putting the old one back hands out the very
    // same pointer that was selected before.
    EXPECT_EQ(memory->SelectBitmap(old), bits);
}

TEST(RasterPixelRulesTest, TextIsPlacedByItsTopLeftAndAmpersandIsOrdinary) {
    Canvas canvas(120, 40);
    canvas.dc.SelectFont(MakeLogFont(u"Times New Roman", -24));
    canvas.dc.SetBkMode(TRANSPARENT);
    TEXTMETRICW tm;
    ASSERT_TRUE(canvas.dc.GetTextMetrics(tm));
    RECT r{10, 5, 110, 40};
    // DT_NOCLIP keeps the rectangle from cutting the ink, so the bounds measured below show where
    // the text was really placed.
    canvas.dc.DrawText(u"&&", r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    // Ink only inside the text cell; two ampersands drawn, not one underlined.
    int inkLeft = 1000, inkRight = -1, inkTop = 1000, inkBottom = -1;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (canvas.At(x, y) != kWhite) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    const SIZE extent = canvas.dc.GetTextExtentPoint32(u"&&");
    // With no ink at all inkRight would still be -1 and some of the checks below would pass, so
    // the test stops here in that case.
    ASSERT_GE(inkRight, 0);
    // Antialiasing is off: ink is the text colour, nothing in between.
    EXPECT_EQ(canvas.CountColor(kWhite) + canvas.CountColor(kBlack), 120 * 40);
    EXPECT_GE(inkLeft, 10);
    EXPECT_LT(inkRight, 10 + extent.cx + 2);
    // A single ampersand would span about half of the measured width at most.
    EXPECT_GT(inkRight - inkLeft, extent.cx / 2);  // both characters have ink
    EXPECT_GE(inkTop, 5);
    // The baseline lies tmAscent rows below the top at 5; the lowest ink may be on that row or up
    // to 3 rows above it.
    EXPECT_LE(inkBottom, 5 + tm.tmAscent);  // '&' sits on the baseline
    EXPECT_GE(inkBottom, 5 + tm.tmAscent - 3);

    // QImage wraps the bitmap's own memory without copying it, so the canvas has to outlive this
    // call. The picture is for looking at; no check depends on it.
    QImage(canvas.bitmap->Data(), 120, 40, canvas.bitmap->BytesPerLine(), QImage::Format_RGB32)
        .save(QString::fromStdString(testsupport::TestOutputPath("platform-text.png")));
}

TEST(RasterPixelRulesTest, OpaqueTextFillsItsCellWithTheBackground) {
    Canvas canvas(100, 40);
    canvas.dc.SelectFont(MakeLogFont(u"Arial", -16));
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(kRed);
    canvas.dc.TextOut(5, 5, u"ab");
    const SIZE extent = canvas.dc.GetTextExtentPoint32(u"ab");
    EXPECT_EQ(canvas.At(5, 5), kRed);
    // The cell starts at (5,5) and has the measured extent, so its last pixel is one less than
    // start plus size, and the next column and row stay white.
    EXPECT_EQ(canvas.At(5 + extent.cx - 1, 5 + extent.cy - 1), kRed);
    EXPECT_EQ(canvas.At(5 + extent.cx, 5), kWhite);
    EXPECT_EQ(canvas.At(5, 5 + extent.cy), kWhite);
}

}  // namespace
