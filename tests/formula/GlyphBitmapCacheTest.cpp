#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>

#include "formula/glyphs/GlyphArtwork.h"
#include "formula/glyphs/GlyphBitmapCache.h"
#include "formula/glyphs/GlyphOutlines.h"
#include "formula/glyphs/GlyphPieces.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

TEST(GlyphBitmapCacheTest, EveryGlyphHasItsSizeAndInk) {
    struct Case {
        int index, width, height;
    };
    const Case cases[] = {{3, 10, 10}, {4, 10, 20}, {5, 10, 10}, {6, 10, 10},
                          {7, 10, 20}, {8, 10, 10}, {9, 31, 49}, {10, 6, 6},
                          {11, 6, 6},  {12, 6, 6},  {13, 6, 6}};
    GlyphBitmapCache cache;
    for (const Case& c : cases) {
        DeviceContext* dc = cache.GetDC(c.index);
        ASSERT_NE(dc, nullptr) << c.index;
        const Bitmap& bitmap = *dc->GetBitmap();
        EXPECT_EQ(bitmap.Width(), c.width) << c.index;
        EXPECT_EQ(bitmap.Height(), c.height) << c.index;
        int ink = 0;
        int other = 0;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                const COLORREF p = bitmap.GetPixel(x, y);
                ink += p == kInk;
                other += p != kInk && p != kPaper;
            }
        }
        EXPECT_GT(ink, 0) << c.index;
        EXPECT_EQ(other, 0) << c.index;  // black on white only
    }
}

TEST(GlyphBitmapCacheTest, IndicesOutsideTheTableHaveNoContext) {
    GlyphBitmapCache cache;
    for (int index : {-1, 0, 2, 14, 1000}) EXPECT_EQ(cache.GetDC(index), nullptr) << index;
    EXPECT_EQ(&GlyphBitmapCache::Instance(), &GlyphBitmapCache::Instance());
}

TEST(GlyphBitmapCacheTest, SumSignCopiesWhole) {
    GlyphBitmapCache cache;
    auto target = std::make_shared<Bitmap>(31, 48);
    RasterDeviceContext dc(target);
    dc.BitBlt(0, 0, 31, 48, cache.GetDC(9), 0, 0, SRCCOPY);
    EXPECT_EQ(target->GetPixel(15, 1), kInk);   // top bar
    EXPECT_EQ(target->GetPixel(15, 45), kInk);  // bottom bar
    EXPECT_EQ(target->GetPixel(16, 23), kInk);  // the point of the sign
    EXPECT_EQ(target->GetPixel(25, 23), kPaper);
    // The row the symbol leaves out holds no ink.
    const Bitmap& source = *cache.GetDC(9)->GetBitmap();
    for (int x = 0; x < 31; ++x) EXPECT_EQ(source.GetPixel(x, 48), kPaper) << x;
}

TEST(GlyphBitmapCacheTest, BracePiecesMeetTheirStems) {
    // Stems are drawn two pixels wide in columns 0-1 of the left pieces and 8-9 of the right.
    GlyphBitmapCache cache;
    auto at = [&](int index, int x, int y) { return cache.GetDC(index)->GetPixel(x, y); };
    EXPECT_EQ(at(3, 0, 9), kInk);  // upper end: stem at the bottom left
    EXPECT_EQ(at(3, 9, 0), kInk);  // ... curling to the top right
    EXPECT_EQ(at(5, 0, 0), kInk);  // lower end: stem at the top left
    EXPECT_EQ(at(5, 9, 9), kInk);
    EXPECT_EQ(at(4, 9, 0), kInk);  // middle: stems at the right edge, point at the left
    EXPECT_EQ(at(4, 9, 19), kInk);
    EXPECT_EQ(at(4, 0, 10), kInk);
    EXPECT_EQ(at(6, 9, 9), kInk);  // right pieces are the mirror images
    EXPECT_EQ(at(7, 0, 0), kInk);
    EXPECT_EQ(at(7, 9, 10), kInk);
    EXPECT_EQ(at(8, 9, 0), kInk);
}

TEST(GlyphBitmapCacheTest, ReleaseSelectsTheKeptBitmapsBack) {
    GlyphBitmapCache cache;
    cache.ReleaseBitmaps();
    for (int index = GlyphBitmapCache::kFirstGlyph; index <= GlyphBitmapCache::kLastGlyph;
         ++index) {
        const Bitmap& bitmap = *cache.GetDC(index)->GetBitmap();
        EXPECT_EQ(bitmap.Width(), 1) << index;
        EXPECT_EQ(bitmap.Height(), 1) << index;
    }
    cache.LoadBitmaps();
    EXPECT_EQ(cache.GetDC(9)->GetBitmap()->Width(), 31);
}

TEST(GlyphArtworkTest, PiecesAreFoundByNameWithoutRegardToCase) {
    EXPECT_NE(LoadGlyphArtwork("UpGalka"), nullptr);
    EXPECT_NE(LoadGlyphArtwork("SUMSYMBOL"), nullptr);
    EXPECT_EQ(LoadGlyphArtwork("galka"), nullptr);
    EXPECT_EQ(LoadGlyphArtwork(""), nullptr);
}

TEST(GlyphArtworkTest, PlainPbmParsing) {
    const BitmapPtr good = ParsePlainPbm("P1\n# a comment\n3 2 # another\n010\n1 0 1\n");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->Width(), 3);
    EXPECT_EQ(good->GetPixel(1, 0), kInk);
    EXPECT_EQ(good->GetPixel(0, 0), kPaper);
    EXPECT_EQ(good->GetPixel(2, 1), kInk);

    const char* bad[] = {
        "",          "P4\n1 1\n1", "P1\n3 2\n010\n10", "P1\n2 1\n0 2",
        "P1\n0 1\n", "P1\n1\n1",   "P1\n5000 1\n1",    "P1\n99999999999 1\n1",
    };
    for (const char* text : bad) EXPECT_EQ(ParsePlainPbm(text), nullptr) << text;
}

// The outlines are the rings the artwork is drawn from: every pixel whose centre lies in one of
// a glyph's rings is ink, and no other.
TEST(GlyphOutlinesTest, RingsCoverExactlyTheInkOfTheirPieces) {
    GlyphBitmapCache cache;
    for (int index = GlyphBitmapCache::kFirstGlyph; index <= GlyphBitmapCache::kLastGlyph;
         ++index) {
        SCOPED_TRACE(index);
        const std::span<const QuarterRing> rings = GlyphOutline(index);
        if (index == 9) {
            EXPECT_TRUE(rings.empty()) << "the summation sign is no ring";
            continue;
        }
        ASSERT_FALSE(rings.empty());
        const Bitmap& bitmap = *cache.GetDC(index)->GetBitmap();
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                bool inRing = false;
                for (const QuarterRing& ring : rings) {
                    const double dx = x + 0.5 - ring.cx;
                    const double dy = y + 0.5 - ring.cy;
                    const double d = std::hypot(dx, dy);
                    inRing = inRing || (dx * ring.sx >= 0 && dy * ring.sy >= 0 && d >= ring.inner &&
                                        d < ring.outer);
                }
                EXPECT_EQ(bitmap.GetPixel(x, y) == kInk, inRing) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(GlyphOutline(2).empty());
    EXPECT_TRUE(GlyphOutline(14).empty());
}

// A raster context that answers as a printer's does.
class PrinterRaster : public RasterDeviceContext {
public:
    using RasterDeviceContext::RasterDeviceContext;
    int GetDeviceCaps(int index) const override {
        return index == TECHNOLOGY ? DT_RASPRINTER : RasterDeviceContext::GetDeviceCaps(index);
    }
};

// A matrix's corners: the brace ends at the four corners of a 30 x 40 drawing.
constexpr GlyphPiece kCorners[] = {
    {3, 0, 0, 10, 10}, {5, 0, 30, 10, 10}, {6, 20, 0, 10, 10}, {8, 20, 30, 10, 10}};

// On paper the pieces made of rings are curves, which print smooth where the screen's bitmaps
// would print as blocks of pixels; drawn, they cover the pixels the bitmaps cover, give or take
// the edge of a curve.
TEST(GlyphPiecesTest, PrinterTakesRingsAsCurvesOfTheScreensShape) {
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    RecordingDeviceContext printer;
    printer.SetTechnology(DT_RASPRINTER);
    ASSERT_TRUE(DrawGlyphPieces(printer, 5, 5, 30, 40, kCorners, kBlue));
    EXPECT_EQ(printer.Calls("Arc").size(), 4u);
    EXPECT_TRUE(printer.Calls("BitBlt").empty());
    RecordingDeviceContext screen;
    ASSERT_TRUE(DrawGlyphPieces(screen, 5, 5, 30, 40, kCorners, kBlue));
    EXPECT_TRUE(screen.Calls("Arc").empty());
    EXPECT_FALSE(screen.Calls("BitBlt").empty());
    // A piece cut short, or the summation sign, keeps its bitmap.
    const GlyphPiece cut[] = {{3, 0, 0, 10, 6}, {9, 10, 0, 31, 49}};
    RecordingDeviceContext printed;
    printed.SetTechnology(DT_RASPRINTER);
    ASSERT_TRUE(DrawGlyphPieces(printed, 0, 0, 41, 49, cut, kBlue));
    EXPECT_TRUE(printed.Calls("Arc").empty());

    auto onPaper = std::make_shared<Bitmap>(40, 50);
    PrinterRaster paper(onPaper);
    ASSERT_TRUE(DrawGlyphPieces(paper, 5, 5, 30, 40, kCorners, kBlue));
    auto onScreen = std::make_shared<Bitmap>(40, 50);
    RasterDeviceContext display(onScreen);
    ASSERT_TRUE(DrawGlyphPieces(display, 5, 5, 30, 40, kCorners, kBlue));
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool screenInk = onScreen->GetPixel(x, y) == kBlue;
            inked += screenInk;
            differing += screenInk != (onPaper->GetPixel(x, y) == kBlue);
        }
    }
    ASSERT_GT(inked, 4 * 20);
    EXPECT_LE(differing, inked / 5);
}

}  // namespace
