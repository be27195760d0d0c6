#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/objects/FormulaObject.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "platform/GdiTypes.h"

namespace Editor {

// Pens, colours and zooms of a plot; stored whole as 48 bytes.
struct GraphStyle {
    GraphStyle();

    uint32_t curvePenWidth;
    uint32_t pointMarkerSize;
    // Also the colour of the asymptotes.
    COLORREF curveColor;
    COLORREF pointColor;
    COLORREF axisColor;
    uint32_t unused1;
    double heightZoom;
    double widthZoom;
    uint32_t unusedFlag;
    uint32_t unused2;
};

// A curve: integer samples in data units; the tag is stored, never drawn.
struct GraphCurve {
    uint32_t tag = 0;
    std::vector<POINT> samples;
};

// A marked point; its label is stored and copied, never drawn.
struct GraphPoint {
    int32_t x = 0;
    int32_t y = 0;
    std::unique_ptr<FormulaObject> label;
    bool Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
              int withMetrics);
};

// An asymptote, drawn dashed from a to b; kind and label are stored, never drawn.
struct GraphAsympt {
    uint32_t kind = 0;
    POINT a;
    POINT b;
    std::unique_ptr<FormulaObject> label;
    bool Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
              int withMetrics);
};

// A labelled tick: an x value on the x axis or a y value on the y axis. An absent or empty
// label draws nothing.
struct GraphAxisPoint {
    int32_t value = 0;
    std::unique_ptr<FormulaObject> label;
    bool Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
              int withMetrics);
};

// Where an axis crosses (in data units along the other axis) and the letter at its arrow head.
struct GraphAxis {
    int32_t crossing = 0;
    char16_t letter = 0;
};

// The screen size a plot's scales are fractions of; the program installs the real one.
using ScreenSizeSource = std::function<SIZE()>;
void SetPlotScreenSize(ScreenSizeSource source);
SIZE PlotScreenSize();

// A plot standing in a paragraph (object type 3): curves of integer samples, marked points as
// dots or bars, dashed asymptotes, two axes with arrow heads and letters, and ticks labelled by
// formulas. The data rectangle 0..X by 0..Y (y upward) is mapped into the object's box less a
// margin on every side. The editor never computes a plot; it measures, draws, resizes, copies,
// stores and renders one. Painting goes through an off-screen cache of the plot's size that is
// painted once and then copied, until a zoom makes it stale.
class GraphObject : public InertExtObject {
public:
    static constexpr int kInitialMargin = 50;

    GraphObject(double xScale, double yScale, int keepAspect, int pointStyle);
    ~GraphObject() override;

    int GetType() const override;
    int IsResizable() const override;
    void Recalc(DeviceContext* dc, int availableWidth, int maxHeight) override;
    // direct: paint straight into dc at (x, y), leaving the cache alone; otherwise through the
    // cache.
    void Draw(DeviceContext* dc, int x, int y, int active, int direct, int spare) override;
    int GetWrapIndent() const override;
    int GetHitInsetY() const override;
    int GetHitMarginY() const override;
    int Save(RecordWriter& writer, int version, int withMetrics) const override;
    // Fails on a short or bad record: counts beyond what the bytes could hold or a cap, scales
    // or zooms that are not finite or out of range, a label that does not load.
    int Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
             int withMetrics) override;
    std::unique_ptr<ExtObject> Clone(Layout* owner) const override;
    int RenderToPicture(const std::u16string& path, int x, int y, int format,
                        double scale) override;
    void ResizeTo(DeviceContext* dc, int x, int y) override;

    // The scale takes factor x scale only strictly between 0.001 and 1.0; the cache is made
    // stale in every case.
    void ZoomX(double factor);
    void ZoomY(double factor);
    void CreateCache(DeviceContext* dc);
    void FreeCache();
    // Where the axes are drawn, in data units: the crossing, or a quarter margin outside the
    // data rectangle when the crossing lies beyond it.
    int XAxisPosition() const;
    int YAxisPosition() const;
    // The plot's frame within its box: the box less the room that the axis letters take above
    // the y axis and right of the x axis, where they stand past the arrow heads. The data
    // rectangle lies a margin inside the frame.
    RECT GetFrame() const;

    // --- Contents, for the record readers, copies and tests.
    GraphStyle& Style() { return style_; }
    const GraphStyle& Style() const { return style_; }
    std::vector<std::unique_ptr<GraphCurve>>& Curves() { return curves_; }
    std::vector<std::unique_ptr<GraphPoint>>& Points() { return points_; }
    std::vector<std::unique_ptr<GraphAsympt>>& Asymptotes() { return asymptotes_; }
    std::vector<std::unique_ptr<GraphAxisPoint>>& XTicks() { return xTicks_; }
    std::vector<std::unique_ptr<GraphAxisPoint>>& YTicks() { return yTicks_; }
    GraphAxis& XAxis() { return *xAxis_; }
    GraphAxis& YAxis() { return *yAxis_; }
    void SetExtents(int32_t x, int32_t y);
    int32_t GetXExtent() const { return xExtent_; }
    int32_t GetYExtent() const { return yExtent_; }
    int GetMargin() const { return margin_; }
    double GetXScale() const { return xScale_; }
    double GetYScale() const { return yScale_; }
    int GetKeepAspect() const { return keepAspect_; }
    int GetPointStyle() const { return pointStyle_; }
    int IsCacheValid() const { return cacheValid_; }
    const DeviceContext* GetCache() const { return cacheDc_.get(); }
    const FormulaFontSet& GetFonts() const { return fonts_; }
    uint32_t GetReserved() const { return reserved_; }
    COLORREF GetBackground() const { return background_; }

private:
    // How far the letters' boxes reach past the ends of the axes: the x letter's right edge
    // right of the x axis's end, the y letter's top above the y axis's end.
    static constexpr int kXLetterReach = 50;
    static constexpr int kYLetterReach = 40;

    int LetterRoomTop() const;
    int LetterRoomRight() const;
    // Pixel of a data coordinate for a drawing origin.
    int Px(int64_t x, int originX) const;
    int Py(int64_t y, int originY) const;
    void Paint(DeviceContext& dc, int ox, int oy, int direct);
    void PaintPoints(DeviceContext& dc, int ox, int oy);
    void DrawSample(DeviceContext& dc, int ox, int oy, int x, int y);
    void DrawSegment(DeviceContext& dc, int ox, int oy, int x1, int y1, int x2, int y2);
    void DrawTick(DeviceContext& dc, int ox, int oy, int x, int y);
    void DrawXTickLabel(DeviceContext& dc, int ox, int oy, FormulaObject* label, int x,
                        int axisY, int direct);
    void DrawYTickLabel(DeviceContext& dc, int ox, int oy, FormulaObject* label, int axisX,
                        int y, int direct);
    void DrawXAxis(DeviceContext& dc, int ox, int oy, int endX, int axisY);
    void DrawYAxis(DeviceContext& dc, int ox, int oy, int axisX, int endY);
    void DrawAxisLetter(DeviceContext& dc, char16_t letter, RECT box);
    void DrawPointMarker(DeviceContext& dc, int ox, int oy, int x, int y);

    GraphStyle style_;
    std::vector<std::unique_ptr<GraphCurve>> curves_;
    std::vector<std::unique_ptr<GraphPoint>> points_;
    std::vector<std::unique_ptr<GraphAsympt>> asymptotes_;
    std::vector<std::unique_ptr<GraphAxisPoint>> xTicks_;
    std::vector<std::unique_ptr<GraphAxisPoint>> yTicks_;
    std::unique_ptr<GraphAxis> xAxis_;
    std::unique_ptr<GraphAxis> yAxis_;
    std::unique_ptr<DeviceContext> cacheDc_;
    int32_t xExtent_ = 0;
    int32_t yExtent_ = 0;
    int margin_ = kInitialMargin;
    double xScale_;
    double yScale_;
    int keepAspect_;
    int pointStyle_;
    int cacheValid_ = 0;
    FormulaFontSet fonts_;
    uint32_t reserved_ = 0;
    COLORREF background_ = RGB(255, 255, 255);
};

}  // namespace Editor
