// A number-line object's measuring, drawing, resizing, record, copying and rendering.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/ExtObjectFactory.h"
#include "pictures/AxisObject.h"
#include "pictures/PictureBitmaps.h"
#include "pictures/PlotObjects.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"
#include "support/ImageObjectKit.h"
#include "support/PlotKit.h"
#include "support/ScratchFolder.h"
#include "support/TestOutput.h"

using Editor::AxisObject;
using Editor::FormulaObject;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

using plottest::EmptyAxis;

// Labels of the tests that count pixels: small enough that no column widens.
constexpr int32_t kSmallLabels = -16;

std::unique_ptr<AxisObject> Axis(int lines, int columns = 3) {
    return EmptyAxis(lines, columns);
}

std::unique_ptr<AxisObject> SignChart() {
    return plottest::SignChart(kSmallLabels);
}

std::unique_ptr<Editor::AxisPoint> WidePoint(int column) {
    auto point = std::make_unique<Editor::AxisPoint>();
    point->column = column;
    point->kind = 1;
    point->label = plottest::Label(u"12345678901234567890", kSmallLabels);
    return point;
}

struct Canvas {
    Canvas(int width, int height) : bitmap(std::make_shared<Bitmap>(width, height)), dc(bitmap) {
        dc.FillRect(RECT{0, 0, width, height}, Brush::Solid(kWhite));
    }
    BitmapPtr bitmap;
    RasterDeviceContext dc;
};

std::vector<uint8_t> Saved(const AxisObject& axis, int version, int withMetrics) {
    MemoryStream stream;
    RecordWriter writer(stream);
    EXPECT_EQ(axis.Save(writer, version, withMetrics), 1);
    return stream.TakeData();
}

std::unique_ptr<AxisObject> Loaded(const std::vector<uint8_t>& bytes, int version,
                                   int withMetrics) {
    auto axis = std::make_unique<AxisObject>();
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    if (!axis->Load(reader, u"", version, withMetrics)) return nullptr;
    return axis;
}

void KeepForInspection(const Bitmap& bitmap, const std::string& name) {
    const std::string path = testsupport::TestOutputPath(name);
    if (SaveBitmapAsPicture(picturetest::U16(path), kImagePng, bitmap)) {
        std::printf("drawing: %s\n", path.c_str());
    }
}

TEST(AxisObject, ColumnsFollowTheFactorAndTheWidestLabels) {
    struct Case {
        const char* name;
        int columns;
        int lines;
        std::vector<int> widths;
        std::vector<int> centres;
        int width;
        int ascent, descent;
    };
    // Scale 30, factor 100: columns of 60. One line without labels is 15 + 5 high.
    const Case cases[] = {
        {"three columns", 3, 1, {60, 60, 60}, {30, 90, 150}, 200, 17, 15},
        {"no columns", 0, 1, {}, {}, 620, 17, 15},
        {"no lines", 2, 0, {60, 60}, {30, 90}, 140, 7, 5},
        {"two lines", 1, 2, {60}, {30}, 80, 27, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto axis = Axis(c.lines, c.columns);
        RecordingDeviceContext dc;
        axis->Recalc(&dc, 800, -1);
        EXPECT_EQ(axis->GetColumnWidths(), c.widths);
        EXPECT_EQ(axis->GetColumnCentres(), c.centres);
        EXPECT_EQ(axis->GetWidth(), c.width);
        EXPECT_EQ(axis->GetAscent(), c.ascent);
        EXPECT_EQ(axis->GetDescent(), c.descent);
    }

    // A wide label widens its column by its width x scale / 50; the label is measured in the
    // height trunc(scale x 0.2) + 10, whatever its own font. A column index outside the columns
    // widens nothing.
    const auto axis = Axis(1);
    axis->Axes()[0]->points.push_back(WidePoint(1));
    axis->Axes()[0]->points.push_back(WidePoint(7));
    axis->Axes()[0]->points.push_back(WidePoint(-1));
    RecordingDeviceContext dc;
    axis->Recalc(&dc, 800, -1);
    const FormulaObject& label = *axis->Axes()[0]->points[0]->label;
    const int widened = label.GetWidth() * 30 / 50;
    ASSERT_GT(widened, 60);
    EXPECT_EQ(axis->GetColumnWidths(), (std::vector<int>{60, widened, 60}));
    EXPECT_EQ(axis->GetColumnCentres(),
              (std::vector<int>{30, 60 + widened / 2, 60 + widened + 30}));
    EXPECT_EQ(label.GetFontSet().GetHeight(0), 16);
    const int t = label.GetHeight();
    EXPECT_EQ(axis->Axes()[0]->upperHalf, t / 2);
    EXPECT_EQ(axis->Axes()[0]->lowerHalf, t - t / 2);
    axis->Recalc(&dc, 800, 10);
    EXPECT_EQ(label.GetFontSet().GetHeight(0), 16);
    EXPECT_EQ(axis->GetDescent(), 0);
}

TEST(AxisObject, DragKeepsTheScaleStrictlyBetweenTenAndEighty) {
    struct Case {
        int mode;
        int toX, toY;
        int scale;
    };
    // 200 x 32 at (0, 0) with scale 30.
    const Case cases[] = {
        {1, 67, 0, 30},   // 10.05: 10 is refused
        {1, 74, 0, 11},   // 11.1
        {2, 527, 0, 79},  // 79.05
        {2, 534, 0, 30},  // 80.1: 80 is refused
        {3, 0, 16, 15},
        {3, 0, 0, 30},
        {1, -100, 0, 30},
        {0, 100, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " to " << c.toX << "," << c.toY);
        const auto axis = Axis(1);
        RecordingDeviceContext dc;
        axis->Recalc(&dc, 800, -1);
        axis->Draw(&dc, 0, 0, 0, 0, 0);
        ASSERT_EQ(axis->GetWidth(), 200);
        ASSERT_EQ(axis->GetHeight(), 32);
        axis->SetResizeMode(c.mode);
        axis->ResizeTo(&dc, c.toX, c.toY);
        EXPECT_EQ(axis->GetScale(), c.scale);
    }
}

TEST(AxisObject, ArcsOpenTowardsTheEndsAndColumnLinesCrossTheStack) {
    struct Case {
        const char* name;
        int lines;
        std::vector<std::string> arcs;
        size_t lineDraws;
    };
    // Drawn at (0, 0): X0 = 10, E = 190, Y0 = 12, the first line at 27.
    const Case cases[] = {
        {"one line", 1, {"Arc(-10,12,210,42,190,12,10,12)", "Arc(100,12,210,42,190,12,10,27)"}, 1},
        // Two lines: a vertical line through each of the three column centres.
        {"two lines", 2, {"Arc(-10,12,210,42,190,12,10,12)", "Arc(100,12,210,42,190,12,10,27)"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto axis = Axis(c.lines);
        // Open on both sides, and from column 1 to the open right end, on a line without
        // points: 20 pixels beyond each end of the line.
        axis->Axes()[0]->intervals = {{-1, -1, 0, 0}, {1, -1, 0, 0}, {5, 0, 0, 0}};
        RecordingDeviceContext dc;
        axis->Recalc(&dc, 800, -1);
        axis->Draw(&dc, 0, 0, 0, 0, 0);
        EXPECT_EQ(dc.Calls("Arc"), c.arcs);
        EXPECT_EQ(dc.Calls("LineTo").size(), c.lineDraws);
    }
}

TEST(AxisObject, DrawsPointsLabelsShadedArcsAndSigns) {
    const auto axis = SignChart();
    axis->SetColor(RGB(0, 0, 0));
    Canvas probe(4, 4);
    axis->Recalc(&probe.dc, 800, -1);
    axis->Recalc(&probe.dc, 800, -1);
    Canvas canvas(axis->GetWidth() + 40, axis->GetHeight() + 20);
    axis->Draw(&canvas.dc, 20, 10, 0, 0, 0);
    KeepForInspection(*canvas.bitmap, "axis-drawing.png");

    const int x0 = 30;
    const int lineY = 10 + 12 + 15;
    // A filled marker at column 0, an open one at column 2 (below the line: the shading above
    // it is drawn after the points).
    const int c0 = x0 + axis->GetColumnCentres()[0];
    const int c2 = x0 + axis->GetColumnCentres()[2];
    EXPECT_EQ(canvas.dc.GetPixel(c0 + 2, lineY + 2), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(c2 + 2, lineY + 2), kWhite);
    EXPECT_EQ(canvas.dc.GetPixel(c2 + 5, lineY), RGB(0, 0, 0));
    // The shaded arc over the open left end: two thirds of the way to white.
    EXPECT_EQ(canvas.dc.GetPixel(x0 + 2, lineY - 3), RGB(170, 170, 170));
    // The unshaded arc between columns 0 and 2 leaves its inside white, but for its sign.
    const int middle = (c0 + c2) / 2;
    EXPECT_EQ(canvas.dc.GetPixel(middle - 15, lineY - 3), kWhite);
    int inked = 0;
    for (int y = lineY - 13; y < lineY - 2; ++y) {
        for (int x = middle - 8; x < middle + 8; ++x) inked += canvas.dc.GetPixel(x, y) != kWhite;
    }
    EXPECT_GT(inked, 0);
    // The labels under the points.
    inked = 0;
    for (int y = lineY + 6; y < lineY + 25; ++y) {
        for (int x = c0 - 10; x < c0 + 10; ++x) inked += canvas.dc.GetPixel(x, y) != kWhite;
    }
    EXPECT_GT(inked, 0);
}

// The object drawn at (20, 10) on a white canvas 40 pixels wider and 20 higher than it.
Bitmap DrawnAlone(AxisObject& axis) {
    Canvas canvas(axis.GetWidth() + 40, axis.GetHeight() + 20);
    axis.Draw(&canvas.dc, 20, 10, 0, 0, 0);
    return *canvas.bitmap;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + a.BytesPerLine() * a.Height(), b.Data());
}

// A document from the solver brings its labels in the number line's own large fonts; the labels
// take their small height at the first measure, and keep it.
TEST(AxisObject, DrawsTheSameOnFirstDisplayAfterAnEditAndAfterReopening) {
    const auto sent = plottest::SignChart(plottest::kSolverLabelHeight);
    const auto opened = Loaded(Saved(*sent, 14, 0), 14, 0);
    ASSERT_NE(opened, nullptr);
    Canvas probe(4, 4);
    opened->Recalc(&probe.dc, 800, -1);
    const Bitmap first = DrawnAlone(*opened);
    KeepForInspection(first, "axis-first-display.png");
    // Scale 30: labels of 16 pixels, narrower than the columns of 60.
    EXPECT_EQ(opened->GetColumnWidths(), (std::vector<int>{60, 60, 60}));
    // Nothing reaches below the box (at 10 + its height) into the line under it.
    int below = 0;
    for (int y = 10 + opened->GetHeight(); y < first.Height(); ++y) {
        for (int x = 0; x < first.Width(); ++x) below += first.GetPixel(x, y) != kWhite;
    }
    EXPECT_EQ(below, 0);

    // An edit elsewhere in the paragraph measures the object again.
    opened->Recalc(&probe.dc, 800, -1);
    const Bitmap edited = DrawnAlone(*opened);
    KeepForInspection(edited, "axis-after-edit.png");
    EXPECT_TRUE(SamePixels(first, edited));

    for (const int withMetrics : {0, 1}) {
        SCOPED_TRACE(withMetrics);
        const auto reopened = Loaded(Saved(*opened, 14, withMetrics), 14, withMetrics);
        ASSERT_NE(reopened, nullptr);
        reopened->Recalc(&probe.dc, 800, -1);
        EXPECT_TRUE(SamePixels(first, DrawnAlone(*reopened)));
    }
}

// Where a sign was written: the pixels that differ from the same arc without one.
RECT InkOfSign(int scale, int sign, RECT* box) {
    const auto drawn = [&](int which) {
        auto axis = Axis(1, 2);
        axis->SetScale(scale);
        axis->Axes()[0]->intervals = {{0, 1, 0, which}};
        Canvas probe(4, 4);
        axis->Recalc(&probe.dc, 800, -1);
        const int x0 = 20 + 10;
        const int lineY = 10 + 12 + scale / 2;
        *box = RECT{x0 + axis->GetColumnCentres()[0] + 2, lineY - scale / 2 + 2,
                    x0 + axis->GetColumnCentres()[1] - 2, lineY - 2};
        return DrawnAlone(*axis);
    };
    const Bitmap with = drawn(sign);
    const Bitmap without = drawn(0);
    RECT ink{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < with.Height(); ++y) {
        for (int x = 0; x < with.Width(); ++x) {
            if (with.GetPixel(x, y) == without.GetPixel(x, y)) continue;
            ink = RECT{std::min<int>(ink.left, x), std::min<int>(ink.top, y),
                       std::max<int>(ink.right, x + 1), std::max<int>(ink.bottom, y + 1)};
        }
    }
    return ink;
}

TEST(AxisObject, SignsFitTheirBoxAtEveryScale) {
    for (int scale = 20; scale <= 60; scale += 5) {
        for (const int sign : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " sign " << sign);
            RECT box;
            const RECT ink = InkOfSign(scale, sign, &box);
            if (ink.left >= ink.right) {
                ADD_FAILURE() << "no ink";
                continue;
            }
            EXPECT_GE(ink.left, box.left);
            EXPECT_GE(ink.top, box.top);
            EXPECT_LE(ink.right, box.right);
            EXPECT_LE(ink.bottom, box.bottom);
            // As large as the room allows, up to the stored font's size (in which a "+" is 11
            // pixels high): a "0" or a "+" two thirds of that high, every sign 4 pixels wide.
            EXPECT_GE(ink.right - ink.left, 4);
            if (sign != 2) {
                EXPECT_GE(ink.bottom - ink.top, std::min<int>(box.bottom - box.top, 11) * 2 / 3);
            }
        }
    }
    for (const int scale : {20, 60}) {
        const auto chart = SignChart();
        chart->SetScale(scale);
        Canvas probe(4, 4);
        chart->Recalc(&probe.dc, 800, -1);
        KeepForInspection(DrawnAlone(*chart), "axis-signs-scale-" + std::to_string(scale) + ".png");
    }
}

TEST(AxisObject, RecordRoundTripsWithAndWithoutSizes) {
    const auto axis = SignChart();
    axis->SetColor(RGB(10, 20, 30));
    RecordingDeviceContext dc;
    axis->Recalc(&dc, 800, -1);
    for (const int version : {4, 14}) {
        for (const int withMetrics : {0, 1}) {
            SCOPED_TRACE(testing::Message() << version << " " << withMetrics);
            const std::vector<uint8_t> bytes = Saved(*axis, version, withMetrics);
            const auto loaded = Loaded(bytes, version, withMetrics);
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(Saved(*loaded, version, withMetrics), bytes);
            EXPECT_EQ(loaded->GetScale(), 30);
            EXPECT_EQ(loaded->GetColumnCount(), 3);
            EXPECT_EQ(loaded->GetColor(), RGB(10, 20, 30));
            EXPECT_EQ(loaded->GetColumnCentres().size(), withMetrics ? 3u : 0u);
            ASSERT_EQ(loaded->Axes().size(), 2u);
            EXPECT_EQ(loaded->Axes()[0]->intervals.size(), 3u);
            EXPECT_EQ(loaded->Axes()[0]->points[1]->kind, 0);
            EXPECT_EQ(loaded->Axes()[0]->points[1]->label->GetRootRow()->GetCount(), 1);
        }
    }
    // A copy stores the same record.
    const std::unique_ptr<Editor::ExtObject> copy = axis->Clone(nullptr);
    EXPECT_EQ(Saved(static_cast<const AxisObject&>(*copy), 14, 1), Saved(*axis, 14, 1));
}

TEST(AxisObject, HostileRecordsFailCleanly) {
    const auto axis = SignChart();
    const std::vector<uint8_t> good = Saved(*axis, 14, 0);
    // Without sizes: base 4, two fonts 188, colour 4, then the column count, factor and scale.
    constexpr size_t kColumns = 196;
    constexpr size_t kFactor = 200;
    constexpr size_t kScale = 204;
    constexpr size_t kLines = 208;
    const auto patched = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[offset], &value, 4);
        return bytes;
    };
    ASSERT_NE(Loaded(good, 14, 0), nullptr);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int withMetrics;
    } cases[] = {
        {"column count huge", patched(kColumns, 0xFFFFFFFF), 0},
        {"columns beyond the bytes", patched(kColumns, 4000), 1},
        {"factor huge", patched(kFactor, 0x7FFFFFFF), 0},
        {"scale huge", patched(kScale, 0x80000000), 0},
        {"line count beyond the bytes", patched(kLines, 0x00FFFFFF), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loaded(c.bytes, 14, c.withMetrics), nullptr);
    }
    for (size_t size = 0; size < good.size(); ++size) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(size));
        ASSERT_EQ(Loaded(cut, 14, 0), nullptr) << size;
    }
}

TEST(AxisObject, RendersToAPictureFileAtItsSizeAndScaled) {
    const auto axis = SignChart();
    Canvas probe(4, 4);
    axis->Recalc(&probe.dc, 800, -1);
    axis->Draw(&probe.dc, 30, 40, 0, 0, 0);
    const shelltest::ScratchFolder folder;
    for (const double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        const std::string path = folder / (scale == 1.0 ? "axis.png" : "axis-half.png");
        ASSERT_EQ(axis->RenderToPicture(picturetest::U16(path), 0, 0, kImagePng, scale), 1);
        BitmapPtr picture;
        ASSERT_TRUE(LoadPictureAsBitmap(picturetest::U16(path), kImagePng, &picture));
        EXPECT_EQ(picture->Width(), static_cast<int>((axis->GetWidth() - 20) * scale) + 20);
        EXPECT_EQ(picture->Height(), static_cast<int>((axis->GetHeight() - 4) * scale) + 24);
        // The column lines run down the stack.
        int dark = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            for (int x = 0; x < picture->Width(); ++x) {
                dark += Bitmap::ToColor(picture->Row(y)[x]) == RGB(0, 0, 0);
            }
        }
        EXPECT_GT(dark, 40);
        KeepForInspection(*picture, scale == 1.0 ? "axis-rendered.png" : "axis-rendered-half.png");
    }
    EXPECT_EQ(axis->GetX(), 30);
    EXPECT_EQ(axis->GetScale(), 30);
}

TEST(AxisObject, FactoryMakesAnEmptyAxisObject) {
    RegisterPlotObjects(nullptr);
    const std::unique_ptr<Editor::ExtObject> made =
        Editor::ExtObjectFactory::Instance().Create(Editor::kAxisObject, {});
    ASSERT_NE(made, nullptr);
    const auto& axis = static_cast<const AxisObject&>(*made);
    EXPECT_EQ(axis.GetType(), 4);
    EXPECT_TRUE(axis.Axes().empty());
    LOGFONTW font;
    axis.GetFonts().GetAt(0, font);
    EXPECT_EQ(font.lfHeight, -79);
    EXPECT_EQ(axis.GetWrapIndent(), 10);
    EXPECT_EQ(axis.GetHitInsetY(), 2);
    EXPECT_EQ(axis.GetHitMarginY(), 2);
}

}  // namespace
