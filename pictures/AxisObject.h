#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/objects/FormulaObject.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "pictures/TextInkFit.h"

namespace Editor {

// A marked point on a number line: its column, its label drawn centred under it, and its
// marker (1 filled circle, 0 open circle, any other value none).
struct AxisPoint {
    int column = 0;
    std::unique_ptr<FormulaObject> label;
    int kind = 0;
    bool Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
              int withMetrics);
};

// An arc over a number line between two column centres, -1 standing for the open end on that
// side; optionally shaded, with a sign inside (1 "0", 2 "-", 3 "+", other values none).
struct AxisInterval {
    int from = 0;
    int to = 0;
    int shaded = 0;
    int sign = 0;
};

// One number line with its points and arcs; the halves of its tallest label are set by
// measuring.
struct AxisAxe {
    std::vector<std::unique_ptr<AxisPoint>> points;
    std::vector<AxisInterval> intervals;
    int upperHalf = 0;
    int lowerHalf = 0;
    bool Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
              int withMetrics);
};

// A stack of number lines standing in a paragraph (object type 4), such as the solution of an
// inequality or a sign chart. All lines share one set of columns whose widths follow the widest
// label in them; points and arc ends sit at column centres. With more than one line a vertical
// line runs through every column centre across the stack. Made by record readers and copies.
class AxisObject : public InertExtObject {
public:
    AxisObject();
    ~AxisObject() override;

    int GetType() const override;
    int IsResizable() const override;
    void Recalc(DeviceContext* dc, int availableWidth, int maxHeight) override;
    void Draw(DeviceContext* dc, int x, int y, int active, int direct, int spare) override;
    int GetWrapIndent() const override;
    int GetHitInsetY() const override;
    int GetHitMarginY() const override;
    int Save(RecordWriter& writer, int version, int withMetrics) const override;
    // Fails on a short or bad record: counts beyond what the bytes could hold or a cap, a scale
    // or column factor out of range, a label that does not load.
    int Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
             int withMetrics) override;
    std::unique_ptr<ExtObject> Clone(Layout* owner) const override;
    int RenderToPicture(const std::u16string& path, int x, int y, int format,
                        double scale) override;
    // The scale follows the drag, kept within 11..79.
    void ResizeTo(DeviceContext* dc, int x, int y) override;

    // --- Contents, for the record readers, copies and tests.
    std::vector<std::unique_ptr<AxisAxe>>& Axes() { return axes_; }
    const std::vector<std::unique_ptr<AxisAxe>>& Axes() const { return axes_; }
    void SetScale(int scale) { scale_ = scale; }
    int GetScale() const { return scale_; }
    void SetColumns(int count, int factor);
    int GetColumnCount() const { return columnCount_; }
    int GetColumnFactor() const { return columnFactor_; }
    const std::vector<int>& GetColumnWidths() const { return columnWidths_; }
    const std::vector<int>& GetColumnCentres() const { return columnCentres_; }
    void SetColor(COLORREF color) { color_ = color; }
    COLORREF GetColor() const { return color_; }
    const FormulaFontSet& GetFonts() const { return fonts_; }

private:
    bool IsColumn(int column) const { return column >= 0 && column < columnCount_; }
    int ColumnWidth(int column) const;
    int ColumnCentre(int column) const;
    void DrawAxe(DeviceContext& dc, const AxisAxe& axe, int lineY, int direct);
    void DrawInterval(DeviceContext& dc, const AxisAxe& axe, const AxisInterval& interval,
                      int lineY);
    // The font and place of a sign in a room inside its arc: the stored font, or a smaller one
    // whose ink fits the room. Kept, since measuring ink draws the sign.
    const FittedText& FitSign(DeviceContext& dc, int sign, SIZE room);

    int scale_ = 0;
    int columnCount_ = 0;
    int columnFactor_ = 0;
    std::vector<std::unique_ptr<AxisAxe>> axes_;
    std::vector<int> columnWidths_;
    std::vector<int> columnCentres_;
    FormulaFontSet fonts_;
    COLORREF color_ = 0;
    COLORREF background_ = RGB(255, 255, 255);

    struct SignFit {
        int sign;
        SIZE room;
        int32_t largest;
        FittedText fitted;
    };
    std::vector<SignFit> signFits_;
};

}  // namespace Editor
