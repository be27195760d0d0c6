// A plot's measuring, drawing through its cache, zooming, resizing, record, copying and
// rendering.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "document/flow/ExtObjectFactory.h"
#include "pictures/PictureBitmaps.h"
#include "pictures/PlotObject.h"
#include "pictures/PlotObjects.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/ImageObjectKit.h"
#include "support/PlotKit.h"
#include "support/ScratchFolder.h"
#include "support/TestOutput.h"

using Editor::FormulaObject;
using Editor::GraphObject;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// A COLORREF keeps red in its lowest byte, so this is red 0xC0, green 0xE0, blue 0xFF. The bar
// test matches it exactly.
constexpr COLORREF kBar = 0xFFE0C0;

// Installs a screen size for the life of the object.
class ScreenSize {
public:
    // The size is captured by value, since the installed function is called long after the
    // constructor's arguments are gone.
    ScreenSize(int width, int height) {
        Editor::SetPlotScreenSize([=] { return SIZE{width, height}; });
    }
    // Takes the global setting back. A test has to keep its ScreenSize alive for as long as its
    // plot is measured, even though the variable is not mentioned again.
    ~ScreenSize() { Editor::SetPlotScreenSize(nullptr); }
};

// Labels of the tests that count pixels.
constexpr int32_t kSmallLabels = -20;

std::unique_ptr<FormulaObject> Label(const std::u16string& text) {
    return plottest::Label(text, kSmallLabels);
}

std::unique_ptr<GraphObject> FullPlot(int pointStyle = 0) {
    return plottest::FullPlot(pointStyle, kSmallLabels);
}

// A white bitmap with a device context on it. The bitmap is declared first because the context is
// built from it.
struct Canvas {
    explicit Canvas(int width, int height)
        : bitmap(std::make_shared<Bitmap>(width, height)), dc(bitmap) {
        dc.FillRect(RECT{0, 0, width, height}, Brush::Solid(kWhite));
    }
    BitmapPtr bitmap;
    RasterDeviceContext dc;
};

std::vector<uint8_t> Saved(const GraphObject& plot, int version, int withMetrics) {
    MemoryStream stream;
    RecordWriter writer(stream);
    EXPECT_EQ(plot.Save(writer, version, withMetrics), 1);
    return stream.TakeData();
}

// A plot made as the readers make one, loaded from the bytes; null when refused.
std::unique_ptr<GraphObject> Loaded(const std::vector<uint8_t>& bytes, int version,
                                    int withMetrics) {
    // The same arguments as the factory's plots get. Whatever an old record leaves out keeps these
    // values, which is how the version test sees 0.3.
    auto plot = std::make_unique<GraphObject>(0.3, 0.6, 1, 0);
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    if (!plot->Load(reader, u"", version, withMetrics)) return nullptr;
    return plot;
}

// The pixel of a data point on a plot drawn at (0, 0).
POINT PixelOf(const GraphObject& plot, int64_t x, int64_t y) {
    // Data coordinates run over the frame less a margin on both sides, and y is turned over
    // because pixels count downwards. For an area 420 high, a y extent of 200, a margin of 50 and
    // a frame top of 0, y = 50 gives 420 * 150 / 200 + 50 = 365. The extents must not be zero.
    const int m = plot.GetMargin();
    const RECT frame = plot.GetFrame();
    return POINT{
        static_cast<int>((frame.Width() - 2 * m) * x / plot.GetXExtent() + m),
        static_cast<int>((frame.Height() - 2 * m) * (plot.GetYExtent() - y) / plot.GetYExtent() +
                         m + frame.top)};
}

// Writes the drawing beside the test output, for a person to look at.
void KeepForInspection(const Bitmap& bitmap, const std::string& name) {
    const std::string path = testsupport::TestOutputPath(name);
    // A drawing that can't be saved just goes unannounced; the test's result does not depend on
    // it.
    if (SaveBitmapAsPicture(picturetest::U16(path), kImagePng, bitmap)) {
        std::printf("drawing: %s\n", path.c_str());
    }
}

TEST(PlotObject, MeasureFollowsScreenScalesAspectAndZooms) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        double xScale, yScale;
        int keepAspect;
        int32_t xExtent, yExtent;
        double widthZoom, heightZoom;
        int availableHeight;
        int width, ascent, descent;
    };
    // Each size is the plot area plus 120, two margins of 50 and 20 more for the axes. The first
    // case is 307 + 120 = 427 wide and 460 + 120 = 580 high, split evenly into 290 and 290.
    const Case cases[] = {
        // w = 307 for a 1024-pixel screen at 0.3; h = trunc(768 * 0.6) = 460.
        {"free", 1024, 768, 0.3, 0.6, 0, 100, 100, 1.0, 1.0, -1, 427, 290, 290},
        // pw = 500, ph = 1500 exceeds 400: ph = 400, pw = 133.
        {"kept aspect, too tall", 1000, 800, 0.5, 0.5, 1, 100, 300, 1.0, 1.0, -1, 253, 260, 260},
        {"kept aspect", 1000, 800, 0.5, 0.5, 1, 200, 100, 1.0, 1.0, -1, 620, 185, 185},
        {"zoomed", 1000, 800, 0.5, 0.5, 0, 100, 100, 2.0, 0.5, -1, 1120, 160, 160},
        {"limited height", 1000, 800, 0.5, 0.5, 0, 100, 100, 1.0, 1.0, 300, 620, 260, 40},
        {"empty extents keep no aspect", 1000, 800, 0.5, 0.5, 1, 0, 0, 1.0, 1.0, -1, 620, 260,
         260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenSize screen(c.screenWidth, c.screenHeight);
        GraphObject plot(c.xScale, c.yScale, c.keepAspect, 0);
        plot.SetExtents(c.xExtent, c.yExtent);
        // The zooms act on the area and leave the 120 alone: 500 * 2 + 120 = 1120 wide, and 400 *
        // 0.5 + 120 = 320 high, or 160 on each side of the baseline.
        plot.Style().widthZoom = c.widthZoom;
        plot.Style().heightZoom = c.heightZoom;
        Canvas canvas(4, 4);
        // Where the height is limited to 300, the plot of 520 keeps its ascent of 260 and the
        // descent gives way, to 40. A limit of -1 sets none.
        plot.Recalc(&canvas.dc, 800, c.availableHeight);
        EXPECT_EQ(plot.GetWidth(), c.width);
        EXPECT_EQ(plot.GetAscent(), c.ascent);
        EXPECT_EQ(plot.GetDescent(), c.descent);
        EXPECT_EQ(plot.GetMargin(), 50);
        // The cache is made at the plot's size.
        ASSERT_NE(plot.GetCache(), nullptr);
        EXPECT_EQ(plot.GetCache()->GetBitmap()->Width(), c.width);
        EXPECT_EQ(plot.GetCache()->GetBitmap()->Height(), c.ascent + c.descent);
    }
}

TEST(PlotObject, YTickLabelsRaiseTheMarginWhichNeverShrinks) {
    const ScreenSize screen(1000, 800);
    GraphObject plot(0.5, 0.5, 0, 0);
    plot.SetExtents(10, 10);
    plot.YTicks().push_back(std::make_unique<Editor::GraphAxisPoint>());
    plot.YTicks()[0]->value = 5;
    plot.YTicks()[0]->label = Label(u"123456789");
    Canvas canvas(4, 4);
    plot.Recalc(&canvas.dc, 800, -1);
    const FormulaObject& label = *plot.YTicks()[0]->label;
    // Measured at 10 + trunc(34 * x scale) = 27.
    EXPECT_EQ(label.GetFontSet().GetHeight(0), 27);
    // Makes sure that the label is wide enough to matter; otherwise the margin would stay at its
    // least value of 50 and the next check would prove nothing.
    EXPECT_GT(label.GetWidth() + 40, 50);
    EXPECT_EQ(plot.GetMargin(), label.GetWidth() + 40);
    const int raised = plot.GetMargin();
    // One digit would need far less room, so the unchanged margin after a second Recalc shows that
    // it only grows.
    plot.YTicks()[0]->label = Label(u"1");
    plot.Recalc(&canvas.dc, 800, -1);
    EXPECT_EQ(plot.GetMargin(), raised);
}

TEST(PlotObject, AxesBeyondTheDataStandAQuarterMarginOutside) {
    const ScreenSize screen(1000, 800);
    GraphObject plot(0.4, 0.5, 0, 0);
    plot.SetExtents(100, 200);
    Canvas canvas(4, 4);
    plot.Recalc(&canvas.dc, 800, -1);
    // W - 2m = 420, H - 2m = 420, m/4 = 12.
    ASSERT_EQ(plot.GetWidth() - 100, 420);
    ASSERT_EQ(plot.GetHeight() - 100, 420);
    struct Case {
        int32_t crossing;
        int xAxis;  // a y value
        int yAxis;  // an x value
    };
    // The divisions truncate towards zero. For -5 the x axis goes to -2400 / 420 = -5 and the y
    // axis to -1200 / 420 = -2. For 150 the y axis goes to 43200 / 420 = 102.
    const Case cases[] = {
        {40, 40, 40},
        {-5, -12 * 200 / 420, -12 * 100 / 420},
        {150, 150, (420 + 12) * 100 / 420},
        {250, (420 + 12) * 200 / 420, (420 + 12) * 100 / 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crossing);
        // The x axis crosses at a y value and the y axis at an x value. The same 150 is therefore
        // inside the y extent of 200 but beyond the x extent of 100, and moves just one of them.
        plot.XAxis().crossing = c.crossing;
        plot.YAxis().crossing = c.crossing;
        EXPECT_EQ(plot.XAxisPosition(), c.xAxis);
        EXPECT_EQ(plot.YAxisPosition(), c.yAxis);
    }
}

TEST(PlotObject, ZoomKeepsScalesStrictlyInsideTheRangeAndAlwaysStalesTheCache) {
    struct Case {
        double factor;
        double scale;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 2.0 gives exactly 1.0 and 0.002 exactly 0.001: both stay out.
    const Case cases[] = {{0.5, 0.25}, {1.5, 0.75}, {2.0, 0.5},  {0.002, 0.5},
                          {0.0, 0.5},  {-1.0, 0.5}, {nan, 0.5},
                          {std::numeric_limits<double>::infinity(), 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        const ScreenSize screen(1000, 800);
        GraphObject plot(0.5, 0.5, 0, 0);
        plot.SetExtents(10, 10);
        Canvas canvas(700, 700);
        plot.Recalc(&canvas.dc, 800, -1);
        plot.Draw(&canvas.dc, 0, 0, 0, 0, 0);
        // The cache must be valid before the zoom, or finding it stale afterwards would say
        // nothing.
        ASSERT_EQ(plot.IsCacheValid(), 1);
        plot.ZoomX(c.factor);
        plot.ZoomY(c.factor);
        // Holds for the refused factors as well: the scale stays at 0.5, yet the plot is painted
        // again.
        EXPECT_EQ(plot.IsCacheValid(), 0);
        EXPECT_DOUBLE_EQ(plot.GetXScale(), c.scale);
        EXPECT_DOUBLE_EQ(plot.GetYScale(), c.scale);
    }
}

// A scale is multiplied by the dragged size over the current one: 260 of 520 turns 0.4 into 0.2,
// and 390 of 520 turns 0.5 into 0.375. Mode 2 changes the width alone and mode 3 the height alone.
// With the aspect kept, a drag in mode 1 or 3 changes just the x scale, since the height follows
// from it; mode 0 changes nothing.
TEST(PlotObject, ResizeZoomsByTheDragInEachMode) {
    struct Case {
        int mode;
        int keepAspect;
        int toX, toY;
        double xScale, yScale;
    };
    // A plot of 520 x 520 at (10, 20) with scales 0.4 and 0.5.
    const Case cases[] = {
        {1, 0, 10 + 260, 20 + 390, 0.2, 0.375},
        {1, 1, 10 + 260, 20 + 130, 0.2, 0.5},
        {2, 0, 10 + 390, 0, 0.3, 0.5},
        {3, 0, 0, 20 + 260, 0.4, 0.25},
        {3, 1, 0, 20 + 260, 0.2, 0.5},
        {0, 0, 10 + 260, 20 + 260, 0.4, 0.5},
        {1, 0, 10, 20, 0.4, 0.5},  // a drag to no size is refused
        {1, 0, 0, 0, 0.4, 0.5},    // and one to a negative size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " keep " << c.keepAspect);
        const ScreenSize screen(1000, 800);
        GraphObject plot(0.4, 0.5, c.keepAspect, 0);
        plot.SetExtents(100, 100);
        Canvas canvas(4, 4);
        plot.Recalc(&canvas.dc, 800, -1);
        ASSERT_EQ(plot.GetWidth(), 520);
        ASSERT_EQ(plot.GetHeight(), 520);
        // Drawing gives the plot its position, from which ResizeTo measures. Without it a drag to
        // (270, 410) would not mean 260 x 390.
        plot.Draw(&canvas.dc, 10, 20, 0, 1, 0);
        plot.SetResizeMode(c.mode);
        plot.ResizeTo(&canvas.dc, c.toX, c.toY);
        EXPECT_DOUBLE_EQ(plot.GetXScale(), c.xScale);
        EXPECT_DOUBLE_EQ(plot.GetYScale(), c.yScale);
    }
}

TEST(PlotObject, DrawsAxesTicksCurvesPointsAndAsymptotes) {
    const ScreenSize screen(1000, 800);
    const auto plot = FullPlot();
    // The plot's size is known only after Recalc, which needs a device context, so a tiny canvas
    // serves for measuring and the real one is made to fit.
    Canvas probe(4, 4);
    plot->Recalc(&probe.dc, 800, -1);
    Canvas canvas(plot->GetWidth(), plot->GetHeight());
    // The fifth argument draws straight onto the canvas; with 0 there the drawing goes through the
    // cache.
    plot->Draw(&canvas.dc, 0, 0, 0, 1, 0);
    KeepForInspection(*canvas.bitmap, "plot-drawing.png");
    const auto colour = [&](POINT p) { return canvas.dc.GetPixel(p.x, p.y); };

    EXPECT_EQ(canvas.dc.GetPixel(1, 1), kWhite);
    // The x axis at y = 50, with its arrow head past the right end; the y axis at x = 0.
    EXPECT_EQ(colour(PixelOf(*plot, 10, 50)), RGB(0, 128, 0));
    EXPECT_EQ(colour(PixelOf(*plot, 0, 80)), RGB(0, 128, 0));
    const int m = plot->GetMargin();
    const POINT axisY = PixelOf(*plot, 0, 50);
    // Data ends one margin before the frame's right edge. With a margin of 50 this pixel is 10
    // before that edge, 40 past the last data pixel, where the axis has to go on.
    EXPECT_EQ(canvas.dc.GetPixel(plot->GetFrame().right - m / 2 + 15, axisY.y), RGB(0, 128, 0));
    // The curve in its colour and pen width between its samples.
    const POINT onCurve = PixelOf(*plot, 25, 50);
    EXPECT_EQ(canvas.dc.GetPixel(onCurve.x, onCurve.y), COLORREF{100});
    // The point as a dot of the point colour.
    EXPECT_EQ(colour(PixelOf(*plot, 25, 25)), COLORREF{0xFF0000});
    // The asymptote dashed: some of its pixels are drawn, not all.
    const POINT top = PixelOf(*plot, 75, 100);
    const POINT bottom = PixelOf(*plot, 75, 0);
    int drawn = 0;
    // Counts the curve colour down the asymptote's column. More than a quarter but less than the
    // full height means dashes, whatever the exact pattern.
    for (int y = top.y; y < bottom.y; ++y) drawn += canvas.dc.GetPixel(top.x, y) == 100;
    EXPECT_GT(drawn, (bottom.y - top.y) / 4);
    EXPECT_LT(drawn, bottom.y - top.y);
    // Tick labels are drawn; the point's and the asymptote's labels are not.
    int inked = 0;
    const POINT under = PixelOf(*plot, 50, 50);
    // Looks at 27 rows and 40 columns under the x axis at x = 50. It starts 3 pixels below, so
    // that the axis line itself is not taken for label ink.
    for (int y = under.y + 3; y < under.y + 30; ++y) {
        for (int x = under.x - 20; x < under.x + 20; ++x) inked += canvas.dc.GetPixel(x, y) != kWhite;
    }
    EXPECT_GT(inked, 0);
}

// Ten units of 100 over 620 pixels are 62. Style 1 fills 42 of them and style 2 fills 58, so a gap
// stays at the ends, while two adjoining bars of 62 in style 5 make a run of 124.
TEST(PlotObject, BarsSpanTheDistanceOfTheFirstTwoPoints) {
    struct Case {
        int pointStyle;
        int barWidth;
    };
    // Points at data x 0 and 10 lie 62 pixels apart (620 pixels for 100 units). Other styles
    // centre bars as wide as that distance, which adjoin.
    const Case cases[] = {{1, 42}, {2, 58}, {5, 124}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointStyle);
        const ScreenSize screen(1000, 800);
        GraphObject plot(0.6, 0.5, 0, c.pointStyle);
        plot.SetExtents(100, 100);
        for (const int32_t x : {0, 10}) {
            auto point = std::make_unique<Editor::GraphPoint>();
            point->x = x;
            point->y = 60;
            plot.Points().push_back(std::move(point));
        }
        Canvas probe(4, 4);
        plot.Recalc(&probe.dc, 800, -1);
        // The screen gives 1000 * 0.6 = 600 and the axes 20 more. The expected widths depend on
        // this, so the test stops here if it is off.
        ASSERT_EQ(plot.GetWidth() - 2 * plot.GetMargin(), 620);
        Canvas canvas(plot.GetWidth(), plot.GetHeight());
        plot.Draw(&canvas.dc, 0, 0, 0, 1, 0);
        // Halfway up bars of height 60, well away from their tops and from the axis, where other
        // colours would break the run.
        const int row = PixelOf(plot, 0, 30).y;
        int widest = 0;
        int run = 0;
        for (int x = 0; x < plot.GetWidth(); ++x) {
            // The run starts again at each pixel of another colour, so the widest unbroken stretch
            // is measured rather than the sum of the bars.
            run = canvas.dc.GetPixel(x, row) == kBar ? run + 1 : 0;
            widest = std::max(widest, run);
        }
        EXPECT_EQ(widest, c.barWidth);
    }
}

TEST(PlotObject, CacheIsPaintedOnceAndRepaintedAfterAZoom) {
    const ScreenSize screen(1000, 800);
    const auto plot = FullPlot();
    Canvas canvas(700, 700);
    plot->Recalc(&canvas.dc, 800, -1);
    plot->Draw(&canvas.dc, 5, 5, 0, 0, 0);
    EXPECT_EQ(plot->IsCacheValid(), 1);
    // Collects the pixels of the plot's own box. The 5 has to match the position used in the Draw
    // calls.
    const auto box = [&](Canvas& c) {
        std::vector<COLORREF> pixels;
        for (int y = 5; y < 5 + plot->GetHeight(); ++y) {
            for (int x = 5; x < 5 + plot->GetWidth(); ++x) pixels.push_back(c.dc.GetPixel(x, y));
        }
        return pixels;
    };
    Canvas direct(700, 700);
    plot->Draw(&direct.dc, 5, 5, 0, 1, 0);
    // The way through the cache must give the same pixels as drawing directly, or a plot would
    // change its look with the path taken.
    EXPECT_EQ(box(canvas), box(direct));

    // New data is not painted while the cache stands; a zoom that keeps the scale repaints.
    plot->Curves()[0]->samples.push_back(POINT{0, 100});
    Canvas cached(700, 700);
    plot->Draw(&cached.dc, 5, 5, 0, 0, 0);
    // The added sample is in the plot, but the old pixels are shown: changing the data does not
    // stale the cache by itself.
    EXPECT_EQ(box(cached), box(canvas));
    // A factor of 1 leaves the scale at its value and still stales the cache, which makes it a
    // plain request to repaint.
    plot->ZoomX(1.0);
    plot->Recalc(&cached.dc, 800, -1);
    plot->Draw(&cached.dc, 5, 5, 0, 0, 0);
    EXPECT_NE(box(cached), box(canvas));
}

// Pixels that differ between two bitmaps of one size; all of them when the sizes differ.
int Differing(const Bitmap& a, const Bitmap& b) {
    // Counting the whole of the first bitmap makes a difference in size look large instead of
    // comparing rows that don't match.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height();
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) count += a.Row(y)[x] != b.Row(y)[x];
    }
    return count;
}

// The axis letters stand past the arrow heads: the plot's box, its cache and the pictures made
// of it hold them. Each check counts the pixels that the letters x and y change against blank
// letters, which keep the same room.
TEST(PlotObject, BoxCacheAndPicturesHoldTheAxisLetters) {
    const ScreenSize screen(1000, 800);
    const shelltest::ScratchFolder folder;
    // Gives the plot and four bitmaps in a fixed order that the checks index: 0 drawn directly, 1
    // through the cache, 2 a picture at full size, 3 a picture at half.
    const auto drawings = [&](char16_t xLetter, char16_t yLetter) {
        auto plot = FullPlot();
        // No y tick labels: the margin stays 50, and the letters reach furthest past the axes.
        plot->YTicks().clear();
        plot->XAxis().letter = xLetter;
        plot->YAxis().letter = yLetter;
        Canvas probe(4, 4);
        plot->Recalc(&probe.dc, 800, -1);
        // Straight onto a canvas with room all around, and through the cache.
        std::vector<Bitmap> out;
        for (const int direct : {1, 0}) {
            // Drawn at (100, 100) with 200 pixels to spare, so there are 100 on each side and ink
            // that leaves the box is seen rather than clipped.
            Canvas canvas(plot->GetWidth() + 200, plot->GetHeight() + 200);
            plot->Draw(&canvas.dc, 100, 100, 0, direct, 0);
            out.push_back(*canvas.bitmap);
        }
        for (const double scale : {1.0, 0.5}) {
            const std::string path = folder / "plot.png";
            BitmapPtr picture;
            EXPECT_EQ(plot->RenderToPicture(picturetest::U16(path), 0, 0, kImagePng, scale), 1);
            EXPECT_TRUE(LoadPictureAsBitmap(picturetest::U16(path), kImagePng, &picture));
            // A picture that didn't load becomes a single pixel, so the later indices keep their
            // meaning. Its size then differs from a loaded one's and the count can't match the
            // letters.
            out.push_back(picture ? *picture : Bitmap(1, 1));
        }
        return std::pair{std::move(plot), std::move(out)};
    };
    const auto [plot, lettered] = drawings(u'x', u'y');
    // Blank letters keep their room, so both sets have equal sizes and differ just in the letters'
    // ink.
    const auto [blankPlot, blank] = drawings(u' ', u' ');
    ASSERT_EQ(plot->GetMargin(), 50);
    KeepForInspection(lettered[1], "plot-letters-cached.png");
    KeepForInspection(lettered[3], "plot-letters-rendered-half.png");

    const Bitmap& direct = lettered[0];
    int outside = 0;
    for (int y = 0; y < direct.Height(); ++y) {
        for (int x = 0; x < direct.Width(); ++x) {
            const bool inBox =
                x >= 100 && x < 100 + plot->GetWidth() && y >= 100 && y < 100 + plot->GetHeight();
            outside += !inBox && direct.GetPixel(x, y) != kWhite;
        }
    }
    EXPECT_EQ(outside, 0);
    // The letters' ink, 24 pixels high whatever the scale.
    const int letters = Differing(direct, blank[0]);
    // Without ink the three comparisons below would hold as 0 = 0, so the letters must first be
    // shown to be there.
    EXPECT_GT(letters, 40);
    EXPECT_EQ(Differing(lettered[1], direct), 0) << "through the cache";
    EXPECT_EQ(Differing(lettered[2], blank[2]), letters) << "picture";
    // The same count at half the size means that the letters are drawn at their full height and
    // nothing of them is cut off.
    EXPECT_EQ(Differing(lettered[3], blank[3]), letters) << "picture at half the size";
}

TEST(PlotObject, DegenerateGeometryDrawsWithoutDividingByZero) {
    struct Case {
        const char* name;
        int32_t xExtent, yExtent;
        double heightZoom;
        int maxHeight;
    };
    // Extents are divisors when data is placed, so zero and negative ones matter, and the extreme
    // values try the arithmetic at the ends of the 32-bit range. The tiny zoom with a height limit
    // of 0 leaves hardly any area to draw in.
    const Case cases[] = {
        {"no extents", 0, 0, 1.0, -1},
        {"negative extents", -10, -20, 1.0, -1},
        {"no room between the margins", 10, 10, 0.01, 0},
        {"extreme extents", std::numeric_limits<int32_t>::max(),
         std::numeric_limits<int32_t>::min(), 1.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenSize screen(1000, 800);
        auto plot = FullPlot(1);
        plot->SetExtents(c.xExtent, c.yExtent);
        plot->Style().heightZoom = c.heightZoom;
        // Crossings at the ends of the range put both axes beyond the data in each case, so the
        // placing of outside axes is tried with these extents too.
        plot->XAxis().crossing = std::numeric_limits<int32_t>::min();
        plot->YAxis().crossing = std::numeric_limits<int32_t>::max();
        Canvas canvas(700, 700);
        plot->Recalc(&canvas.dc, 800, c.maxHeight);
        // Both ways of drawing are run, through the cache and directly. Getting through them is
        // the main point; the width check only adds that no size went negative.
        plot->Draw(&canvas.dc, 0, 0, 0, 0, 0);
        plot->Draw(&canvas.dc, 0, 0, 0, 1, 0);
        EXPECT_GE(plot->GetWidth(), 0);
    }
}

TEST(PlotObject, RecordRoundTripsAtEveryVersionGate) {
    const ScreenSize screen(1000, 800);
    const auto plot = FullPlot(2);
    plot->Style().heightZoom = 1.5;
    Canvas canvas(4, 4);
    // Measured first, so that the plot has a width to store; otherwise records with and without
    // metrics would load alike.
    plot->Recalc(&canvas.dc, 800, -1);
    // Versions 4 and 5 stand on either side of the gate for the scales, and 12 shows that a later
    // version still reads them.
    for (const int version : {4, 5, 12}) {
        for (const int withMetrics : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "version " << version << " metrics " << withMetrics);
            const std::vector<uint8_t> bytes = Saved(*plot, version, withMetrics);
            const auto loaded = Loaded(bytes, version, withMetrics);
            ASSERT_NE(loaded, nullptr);
            // Saving the loaded plot must give the same bytes, which covers recorded fields that
            // the checks below don't name.
            EXPECT_EQ(Saved(*loaded, version, withMetrics), bytes);
            // The scales came with version 5; older records keep the reader's.
            EXPECT_DOUBLE_EQ(loaded->GetXScale(), version >= 5 ? 0.4 : 0.3);
            EXPECT_EQ(loaded->GetKeepAspect(), 0);
            EXPECT_EQ(loaded->GetPointStyle(), 2);
            // A record without metrics leaves the width at 0, so such a plot has to be measured
            // before it is drawn.
            EXPECT_EQ(loaded->GetWidth(), withMetrics ? plot->GetWidth() : 0);
            EXPECT_DOUBLE_EQ(loaded->Style().heightZoom, 1.5);
            ASSERT_EQ(loaded->Points().size(), 1u);
            EXPECT_EQ(loaded->Points()[0]->label->GetRootRow()->GetCount(), 1);
            ASSERT_EQ(loaded->Asymptotes().size(), 1u);
            EXPECT_EQ(loaded->Asymptotes()[0]->label->GetRootRow()->GetCount(), 4);
            EXPECT_EQ(loaded->XAxis().letter, u'x');
            EXPECT_EQ(loaded->Curves()[0]->samples.size(), 3u);
        }
    }
}

TEST(PlotObject, CopyCarriesEverythingButTheMarginAndTheCache) {
    const ScreenSize screen(1000, 800);
    const auto plot = FullPlot(1);
    plot->YTicks().push_back(std::make_unique<Editor::GraphAxisPoint>());  // no label
    // Ten digits push the margin above 50; the copy's margin of 50 then shows that it starts
    // afresh.
    plot->YTicks()[0]->label = Label(u"1234567890");
    Canvas canvas(700, 700);
    plot->Recalc(&canvas.dc, 800, -1);
    // Drawn through the cache, so there is a valid one that the copy must not take over.
    plot->Draw(&canvas.dc, 0, 0, 0, 0, 0);
    ASSERT_GT(plot->GetMargin(), 50);

    std::unique_ptr<Editor::ExtObject> copied = plot->Clone(nullptr);
    auto& copy = static_cast<GraphObject&>(*copied);
    EXPECT_EQ(copy.GetMargin(), 50);
    EXPECT_EQ(copy.GetCache(), nullptr);
    EXPECT_EQ(copy.IsCacheValid(), 0);
    // Comparing the records covers the stored fields at once, metrics included. They are equal
    // although the margins differ, so the margin is not part of the record.
    EXPECT_EQ(Saved(copy, 5, 1), Saved(*plot, 5, 1));
    // A tick may have no label, and copying has to pass over the null rather than clone through
    // it.
    EXPECT_EQ(copy.YTicks()[1]->label, nullptr);
    // The labels are copies of their own.
    EXPECT_NE(copy.Points()[0]->label.get(), plot->Points()[0]->label.get());
}

TEST(PlotObject, RendersToAPictureFileAtItsSizeAndScaled) {
    const ScreenSize screen(1000, 800);
    const auto plot = FullPlot();
    Canvas canvas(700, 700);
    plot->Recalc(&canvas.dc, 800, -1);
    // Gives the plot a window position, which rendering to a file must not disturb; the last two
    // checks look for it.
    plot->Draw(&canvas.dc, 30, 40, 0, 0, 0);
    const shelltest::ScratchFolder folder;
    for (const double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        const std::string path = folder / (scale == 1.0 ? "plot.png" : "plot-half.png");
        ASSERT_EQ(plot->RenderToPicture(picturetest::U16(path), 0, 0, kImagePng, scale), 1);
        BitmapPtr picture;
        ASSERT_TRUE(LoadPictureAsBitmap(picturetest::U16(path), kImagePng, &picture));
        // The margins, the axes' overhang and the letters' room do not scale.
        const RECT frame = plot->GetFrame();
        // The room for the letters lies right of the frame here and above it in the height, hence
        // width - right and top. With a margin of 50 and no such room this is 120, so a plot 520
        // wide at half scale gives 400 * 0.5 + 120 = 320.
        const int fixedWidth = 2 * plot->GetMargin() + 20 + plot->GetWidth() - frame.right;
        const int fixedHeight = 2 * plot->GetMargin() + 20 + frame.top;
        EXPECT_EQ(picture->Width(),
                  static_cast<int>((plot->GetWidth() - fixedWidth) * scale) + fixedWidth);
        EXPECT_EQ(picture->Height(),
                  static_cast<int>((plot->GetHeight() - fixedHeight) * scale) + fixedHeight);
        int axisPixels = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            for (int x = 0; x < picture->Width(); ++x) {
                axisPixels += Bitmap::ToColor(picture->Row(y)[x]) == RGB(0, 128, 0);
            }
        }
        // A file of the right size could still be blank; pixels in the axis colour show that the
        // plot was drawn into it.
        EXPECT_GT(axisPixels, 50);
        KeepForInspection(*picture, scale == 1.0 ? "plot-rendered.png" : "plot-rendered-half.png");
    }
    // The plot stays where the window drew it.
    EXPECT_EQ(plot->GetX(), 30);
    EXPECT_EQ(plot->GetY(), 40);
}

TEST(PlotObject, HostileRecordsFailCleanly) {
    const auto plot = FullPlot();
    const std::vector<uint8_t> good = Saved(*plot, 5, 0);
    // Offsets in a version-5 record without metrics: base 4, two fonts 188, reserved 4,
    // extents 8, keep aspect 1, point style 4; then the scales and the 48-byte style.
    constexpr size_t kXScale = 209;
    // The fields before the scales add up to 4 + 188 + 4 + 8 + 1 + 4 = 209. Two scales of 8 bytes
    // end at 225, where the style starts, and the height zoom lies 24 bytes into it. A change of
    // the record's layout has to be followed here.
    constexpr size_t kHeightZoom = 225 + 24;
    constexpr size_t kCurveCount = 225 + 48;
    // The first curve starts behind its 4-byte count, and its sample count follows 4 bytes later,
    // at 273 + 8 = 281.
    constexpr size_t kSampleCount = kCurveCount + 8;
    const auto patchedU32 = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        // Copied bytewise, since offsets such as 209 are not aligned for the type written.
        std::memcpy(&bytes[offset], &value, 4);
        return bytes;
    };
    const auto patchedF64 = [&](size_t offset, double value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[offset], &value, 8);
        return bytes;
    };
    // The record loads before it is patched, so each refusal below is due to the value put in.
    ASSERT_NE(Loaded(good, 5, 0), nullptr);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"curve count beyond the bytes", patchedU32(kCurveCount, 0xFFFFFFFF)},
        {"curve count just beyond", patchedU32(kCurveCount, 1000)},
        {"sample count beyond the bytes", patchedU32(kSampleCount, 0x7FFFFFFF)},
        {"scale not a number", patchedF64(kXScale, std::numeric_limits<double>::quiet_NaN())},
        {"scale above one", patchedF64(kXScale, 2.0)},
        {"scale of nothing", patchedF64(kXScale, 0.0)},
        {"zoom of nothing", patchedF64(kHeightZoom, 0.0)},
        {"zoom infinite", patchedF64(kHeightZoom, std::numeric_limits<double>::infinity())},
        {"zoom huge", patchedF64(kHeightZoom, 1e300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loaded(c.bytes, 5, 0), nullptr);
    }
    // Every short record fails, whatever it stops in.
    for (size_t size = 0; size < good.size(); ++size) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(size));
        // Tries each length from 0 to one byte short of the whole, so even the last field can't be
        // left out. It stops at the first length that loads.
        ASSERT_EQ(Loaded(cut, 5, 0), nullptr) << size;
    }
}

TEST(PlotObject, FactoryMakesPlotsAsTheReadersDo) {
    // The factory knows the plot type only after this, so it has to come before Create.
    RegisterPlotObjects(nullptr);
    const std::unique_ptr<Editor::ExtObject> made =
        Editor::ExtObjectFactory::Instance().Create(Editor::kGraphObject, {});
    ASSERT_NE(made, nullptr);
    const auto& plot = static_cast<const GraphObject&>(*made);
    EXPECT_EQ(plot.GetType(), 3);
    EXPECT_DOUBLE_EQ(plot.GetXScale(), 0.3);
    EXPECT_DOUBLE_EQ(plot.GetYScale(), 0.6);
    EXPECT_EQ(plot.GetKeepAspect(), 1);
    EXPECT_EQ(plot.GetPointStyle(), 0);
    EXPECT_EQ(plot.GetMargin(), 50);
    LOGFONTW font;
    // GetAt fills the structure passed in, which is why one serves for both fonts.
    plot.GetFonts().GetAt(0, font);
    // A negative height asks for the height of the characters, where a positive one would mean the
    // whole cell.
    EXPECT_EQ(font.lfHeight, -79);
    EXPECT_EQ(font.lfWeight, 0);
    plot.GetFonts().GetAt(1, font);
    EXPECT_EQ(font.lfHeight, -50);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Arial");
    EXPECT_EQ(plot.GetWrapIndent(), 10);
    EXPECT_EQ(plot.GetHitInsetY(), 10);
    EXPECT_EQ(plot.GetHitMarginY(), 2);
}

}  // namespace
