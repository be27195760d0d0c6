// A number-line object's measuring, drawing, resizing, record, copying and rendering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/ExtObjectFactory.h"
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
#include "support/ScratchFolder.h"

using Editor::AxisObject;
using Editor::FormulaObject;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

std::unique_ptr<FormulaObject> Label(const std::u16string& text) {
    auto label = std::make_unique<FormulaObject>(nullptr);
    label->SetFonts(MakeLogFont(u"Times New Roman", -16), MakeLogFont(u"Arial", -16));
    for (const char16_t c : text) label->TypeChar(c, 0, 0, nullptr, nullptr);
    return label;
}

std::unique_ptr<Editor::AxisPoint> Point(int column, int kind, const std::u16string& text) {
    auto point = std::make_unique<Editor::AxisPoint>();
    point->column = column;
    point->kind = kind;
    point->label = Label(text);
    return point;
}

// Scale 30, column factor 100, three columns; lines as given.
std::unique_ptr<AxisObject> Axis(int lines, int columns = 3) {
    auto axis = std::make_unique<AxisObject>();
    axis->SetScale(30);
    axis->SetColumns(columns, 100);
    for (int i = 0; i < lines; ++i) axis->Axes().push_back(std::make_unique<Editor::AxisAxe>());
    return axis;
}

// A sign chart: two lines over three columns with points, open and closed arcs and signs.
std::unique_ptr<AxisObject> SignChart() {
    auto axis = Axis(2);
    Editor::AxisAxe& first = *axis->Axes()[0];
    first.points.push_back(Point(0, 1, u"1"));
    first.points.push_back(Point(2, 0, u"3"));
    first.intervals = {{-1, 0, 1, 2}, {0, 2, 0, 3}, {2, -1, 1, 1}};
    Editor::AxisAxe& second = *axis->Axes()[1];
    second.points.push_back(Point(1, 1, u"2"));
    second.intervals = {{1, -1, 1, 3}};
    return axis;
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
    const std::string path = (std::filesystem::current_path() / name).string();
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

    // A wide label widens its column by its width x scale / 50; the label is measured at its own
    // font and takes trunc(scale x 0.2) + 10 for the next measure. A column index outside the
    // columns widens nothing.
    const auto axis = Axis(1);
    axis->Axes()[0]->points.push_back(Point(1, 1, u"123456789012"));
    axis->Axes()[0]->points.push_back(Point(7, 1, u"123456789012"));
    axis->Axes()[0]->points.push_back(Point(-1, 1, u"123456789012"));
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
