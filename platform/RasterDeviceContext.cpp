/*
 * Draws into the selected bitmap, cut to the clip, and repeats the drawing to the vector output
 * when one is set. Fills, transfers and glyphs write 32-bit words row by row, while wide lines and
 * curves go through a QPainter opened on the same memory. Inversions, transfers and single pixels
 * are reported to the output as changed pixels, the rest as shapes. Surface holds the view of the
 * bitmap and the combined clip, so it has to be attached or cut again whenever the bitmap, the
 * clip region or the paint area changes.
 */
#include "platform/RasterDeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/LogFont.h"
#include "platform/PainterShapes.h"
#include "platform/ScaledFont.h"
#include "platform/VectorOutput.h"

namespace {

// Sizes are passed as width and height, so right and bottom stay exclusive as in RECT. Where a
// polygon overlaps itself an even number of times, the odd-even rule leaves a hole.
QRegion ToQRegion(const Region& region) {
    const RECT& b = region.Box();
    switch (region.GetKind()) {
        case Region::Kind::Rect:
            return b.IsEmpty() ? QRegion() : QRegion(b.left, b.top, b.Width(), b.Height());
        case Region::Kind::Ellipse:
            return b.IsEmpty() ? QRegion()
                               : QRegion(b.left, b.top, b.Width(), b.Height(), QRegion::Ellipse);
        case Region::Kind::Polygon: {
            QPolygon poly;
            for (const POINT& p : region.Points()) poly << QPoint(p.x, p.y);
            return QRegion(poly, Qt::OddEvenFill);
        }
    }
    return QRegion();
}

// Dash patterns of one-pixel pens (on, off, on, off, ...), as GDI draws them.
const std::vector<int>& DashPattern(int style) {
    // An empty pattern means no gaps, and the line plotter tests for it before it counts dashes.
    // The others have an even number of entries, so wrapping round to the first begins a dash
    // again.
    static const std::vector<int> kSolid;
    static const std::vector<int> kDash{18, 6};
    static const std::vector<int> kDot{3, 3};
    static const std::vector<int> kDashDot{9, 6, 3, 6};
    static const std::vector<int> kDashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
        case PS_DASH:
            return kDash;
        case PS_DOT:
            return kDot;
        case PS_DASHDOT:
            return kDashDot;
        case PS_DASHDOTDOT:
            return kDashDotDot;
        default:
            return kSolid;
    }
}

// The top byte of a drawn result is forced to 0xFF, whatever the operands held there. SRCINVERT of
// 0xFFFFFFFF with 0xFF0000FF gives 0x00FFFF00, stored as 0xFFFFFF00. A code not listed leaves the
// target pixel as it was.
uint32_t Rop(uint32_t rop, uint32_t dst, uint32_t src) {
    constexpr uint32_t kRgb = 0x00FFFFFF;
    constexpr uint32_t kAlpha = 0xFF000000;
    switch (rop) {
        case SRCCOPY:
            return src | kAlpha;
        case SRCAND:
            return (dst & src) | kAlpha;
        case SRCPAINT:
            return (dst | src) | kAlpha;
        case SRCINVERT:
            return ((dst ^ src) & kRgb) | kAlpha;
        case NOTSRCCOPY:
            return (~src & kRgb) | kAlpha;
        case DSTINVERT:
            return (~dst & kRgb) | kAlpha;
        case BLACKNESS:
            return kAlpha;
        case WHITENESS:
            return kRgb | kAlpha;
        default:
            return dst;
    }
}

// For these three codes BitBlt accepts a null source. An unlisted code counts as using one, so it
// needs a source even though Rop then changes nothing.
bool UsesSource(uint32_t rop) {
    return rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS;
}

// The source of a transfer; a copy when source and target are the same bitmap, so that
// overlapping transfers read the pixels as they were before.
struct SourcePixels {
    SourcePixels(DeviceContext* source, const Bitmap* target) {
        // The bitmap pointer stays null here, and each transfer checks for that and answers false.
        if (!source || !source->GetBitmap()) return;
        bitmap = source->GetBitmap().get();
        if (bitmap == target) {
            copy = std::make_unique<Bitmap>(*bitmap);
            bitmap = copy.get();
        }
    }
    const Bitmap* bitmap = nullptr;
    std::unique_ptr<Bitmap> copy;
};

}  // namespace

// The image is a view of the selected bitmap's memory and owns no pixels, so painter output and
// direct row writes land in the same place.
struct RasterDeviceContext::Surface {
    QImage image;
    bool clipped = false;
    QRegion clip;  // device pixels, already cut to the bitmap and to the paint area
    std::optional<QRect> paintArea;

    // The clip drawing obeys: the selected region and the paint area, within the bitmap.
    void Cut(const std::optional<Region>& selected, const Bitmap& bitmap) {
        // Test clipped before reading clip: when it is false the clip is left empty although the
        // whole bitmap may be drawn on, and when it is true an empty clip means nothing is
        // visible.
        clipped = selected.has_value() || paintArea.has_value();
        QRegion region(0, 0, bitmap.Width(), bitmap.Height());
        if (selected) region = region.intersected(ToQRegion(*selected));
        if (paintArea) region = region.intersected(*paintArea);
        clip = clipped ? region : QRegion();
    }

    // No pixels are copied. The bitmap must stay alive as long as the image is used, which bitmap_
    // sees to.
    void Attach(Bitmap& bitmap) {
        image = QImage(bitmap.Data(), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                       QImage::Format_RGB32);
    }

    // A painter with the clip set and every kind of antialiasing off.
    void Begin(QPainter& p) {
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (clipped) p.setClipRegion(clip);
    }
};

RasterDeviceContext::RasterDeviceContext() : RasterDeviceContext(std::make_shared<Bitmap>(1, 1)) {}

// A null target is replaced, so the other methods can use bitmap_ without a test. Nothing is
// clipped yet, so attaching is enough and no Cut is needed.
RasterDeviceContext::RasterDeviceContext(BitmapPtr target) : surface_(std::make_unique<Surface>()) {
    bitmap_ = target ? std::move(target) : std::make_shared<Bitmap>(1, 1);
    surface_->Attach(*bitmap_);
}

RasterDeviceContext::~RasterDeviceContext() = default;

// Looks first at the resolved selection, then among the recent fonts, and asks ScaledFont only
// when neither has it. The reference points into a slot of recentFonts_, so it lasts only until
// that slot is reused or another thread calls.
const ScaledFont& RasterDeviceContext::Font() {
    const std::thread::id thread = std::this_thread::get_id();
    if (selectedFont_ && fontThread_ == thread) return *selectedFont_;
    if (fontThread_ != thread) {
        recentFonts_ = {};
        fontThread_ = thread;
    }
    // Slots never filled have lastUse 0, lower than any filled one, so they are taken first. With
    // last uses 5, 2, 7 and 4 and no match, the second slot is replaced.
    ResolvedFont* slot = &recentFonts_.front();
    for (ResolvedFont& r : recentFonts_) {
        if (r.scaled && SameNormalizedLogFont(r.font, font_)) {
            slot = &r;
            break;
        }
        if (r.lastUse < slot->lastUse) slot = &r;  // the one used longest ago makes room
    }
    // The slot is either the match or the one to replace, and this test tells them apart.
    if (!slot->scaled || !SameNormalizedLogFont(slot->font, font_)) {
        *slot = ResolvedFont{font_, ScaledFont::Get(font_), 0};
    }
    slot->lastUse = ++fontUses_;
    selectedFont_ = slot->scaled.get();
    return *selectedFont_;
}

// The base call comes first because both Cut and the vector output read clip_. The output gets the
// selected region alone, without the paint area.
int RasterDeviceContext::SelectClipRgn(const Region* region) {
    const int kind = DeviceContext::SelectClipRgn(region);
    surface_->Cut(clip_, *bitmap_);
    if (vectors_) vectors_->SetClip(clip_);
    return kind;
}

// QRect's bottom is the last row inside, while the bottom argument is one past the end. For an
// area of rows 10 to 19, the ranges [0, 10) and [20, 30) are not visible and [19, 20) is. The clip
// region is not considered.
bool RasterDeviceContext::RowsVisible(int top, int bottom) const {
    const std::optional<QRect>& area = surface_->paintArea;
    return !area || (top <= area->bottom() && bottom > area->top());
}

void RasterDeviceContext::SetPaintArea(const RECT* area) {
    surface_->paintArea.reset();
    if (area) surface_->paintArea = QRect(area->left, area->top, area->Width(), area->Height());
    surface_->Cut(clip_, *bitmap_);
}

// A new output is given the current clip at once, since it has missed the earlier selections. The
// pointer is not owned, so the caller must pass null before destroying the output.
void RasterDeviceContext::SetVectorOutput(VectorOutput* output) {
    vectors_ = output;
    if (vectors_) vectors_->SetClip(clip_);
}

// With an output set, the callback runs twice, on the bitmap and then for the page, so it must
// draw the same thing both times and not alter the context.
void RasterDeviceContext::PaintShape(const std::function<void(QPainter&)>& paint) {
    QPainter p;
    surface_->Begin(p);
    paint(p);
    p.end();
    if (vectors_) vectors_->Shape(paint);
}

// Call this after the pixels are written, because the output is handed the bitmap itself. The
// rectangle is cut to the bitmap but not to the clip: {-5, 0, 10, 10} becomes {0, 0, 10, 10}.
void RasterDeviceContext::PixelsChanged(const RECT& rect) {
    if (!vectors_) return;
    const RECT changed{std::max(rect.left, 0), std::max(rect.top, 0),
                       std::min(rect.right, bitmap_->Width()),
                       std::min(rect.bottom, bitmap_->Height())};
    if (!changed.IsEmpty()) vectors_->Pixels(*bitmap_, changed);
}

BitmapPtr RasterDeviceContext::SelectBitmap(BitmapPtr bitmap) {
    BitmapPtr previous = DeviceContext::SelectBitmap(std::move(bitmap));
    // A null result is taken to mean that the selection did not change. Otherwise the image must
    // be moved to the new memory, and the clip cut again because the new bitmap may differ in
    // size.
    if (previous) {
        surface_->Attach(*bitmap_);
        surface_->Cut(clip_, *bitmap_);
    }
    return previous;
}

// The new context shares the resolution but not the vector output, so what is drawn there reaches
// a page only through a transfer, as pixels.
std::unique_ptr<DeviceContext> RasterDeviceContext::CreateCompatibleDC() {
    auto dc = std::make_unique<RasterDeviceContext>();
    dc->SetResolution(dpi_);
    return dc;
}

int RasterDeviceContext::GetDeviceCaps(int index) const {
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return dpi_;
        case HORZSIZE:
            // Millimetres at 25.4 to the inch, in whole numbers: 960 pixels at 96 dpi give 960 *
            // 254 / 960 = 254.
            return bitmap_->Width() * 254 / (dpi_ * 10);
        case VERTSIZE:
            return bitmap_->Height() * 254 / (dpi_ * 10);
        default:
            return DeviceContext::GetDeviceCaps(index);
    }
}

bool RasterDeviceContext::GetTextMetrics(TEXTMETRICW& metrics) {
    metrics = Font().Metrics();
    return true;
}

SIZE RasterDeviceContext::GetTextExtentPoint32(std::u16string_view text) {
    const ScaledFont& font = Font();
    return SIZE{font.Advance(text), font.Metrics().tmHeight};
}

bool RasterDeviceContext::Visible(int x, int y) const {
    if (!bitmap_->Contains(x, y)) return false;
    return !surface_->clipped || surface_->clip.contains(QPoint(x, y));
}

// A pixel outside the clip answers CLR_INVALID just like one outside the bitmap, although its
// colour exists.
COLORREF RasterDeviceContext::GetPixel(int x, int y) {
    return Visible(x, y) ? bitmap_->GetPixel(x, y) : CLR_INVALID;
}

COLORREF RasterDeviceContext::SetPixel(int x, int y, COLORREF color) {
    if (!Visible(x, y)) return CLR_INVALID;
    bitmap_->SetPixel(x, y, color);
    PixelsChanged(RECT{x, y, x + 1, y + 1});
    return color & 0x00FFFFFF;
}

template <typename RowOp>
void RasterDeviceContext::ForEachVisibleRow(const RECT& rect, RowOp op) {
    // An inverted rectangle (a cut that left nothing) is empty; QRect would turn it round.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // Cutting to the bitmap here, even when no clip is set, lets the row operations index rows
    // without checks of their own.
    const QRect area = QRect(rect.left, rect.top, rect.Width(), rect.Height())
                           .intersected(QRect(0, 0, bitmap_->Width(), bitmap_->Height()));
    if (area.isEmpty()) return;
    auto run = [&](const QRect& r) {
        // QRect's right is the last column inside, so one is added to give op an exclusive end.
        for (int y = r.top(); y <= r.bottom(); ++y) op(y, r.left(), r.right() + 1);
    };
    if (!surface_->clipped) {
        run(area);
        return;
    }
    // The rectangles of a QRegion do not overlap, so no pixel is visited twice. Inversion depends
    // on this, since a second XOR would undo the first.
    for (const QRect& r : surface_->clip) {
        const QRect part = r.intersected(area);
        if (!part.isEmpty()) run(part);
    }
}

template <typename Op>
void RasterDeviceContext::ForEachVisible(const RECT& rect, Op op) {
    ForEachVisibleRow(rect, [&](int y, int left, int right) {
        uint32_t* row = bitmap_->Row(y);
        for (int x = left; x < right; ++x) op(x, y, row[x]);
    });
}

void RasterDeviceContext::FillRect(const RECT& rect, const Brush& brush) {
    if (brush.style == BS_NULL) return;
    const uint32_t word = Bitmap::ToWord(brush.color);
    // Whole rows at once: the window fills its view and its pages on every paint.
    ForEachVisibleRow(rect, [&](int y, int left, int right) {
        std::fill(bitmap_->Row(y) + left, bitmap_->Row(y) + right, word);
    });
    // The output receives the uncut rectangle, as it was told the clip separately.
    if (vectors_ && !rect.IsEmpty()) vectors_->Fill(rect, brush.color);
}

void RasterDeviceContext::InvertRect(const RECT& rect) {
    // Flips the three colour bytes and keeps the top one, so inverting the same area twice
    // restores it.
    ForEachVisible(rect, [](int, int, uint32_t& px) { px ^= 0x00FFFFFF; });
    PixelsChanged(rect);
}

// Bresenham's algorithm with one error term for all directions. From (0, 0) to (4, 2) it starts
// with dx = 4, dy = -2 and err = 2, and plots (0, 0), (1, 1), (2, 1) and (3, 2). A line from a
// point to itself plots nothing.
void RasterDeviceContext::PlotCosmeticLine(int x0, int y0, int x1, int y1) {
    const std::vector<int>& pattern = DashPattern(pen_.style);
    const uint32_t ink = Bitmap::ToWord(pen_.color);
    const uint32_t gap = Bitmap::ToWord(bkColor_);
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0;
    int y = y0;
    size_t segment = 0;
    int left = pattern.empty() ? 0 : pattern[0];
    while (x != x1 || y != y1) {  // the end point is left out
        const bool on = pattern.empty() || segment % 2 == 0;
        // Hidden pixels are skipped but still use up the pattern below, so the dashes stay in
        // place wherever the clip cuts the line.
        if (Visible(x, y)) {
            if (on) {
                bitmap_->Row(y)[x] = ink;
            } else if (bkMode_ == OPAQUE) {
                bitmap_->Row(y)[x] = gap;
            }
        }
        // With the pattern 3, 3 the count reaches 0 after the third pixel, and the next three
        // belong to the gap.
        if (!pattern.empty() && --left == 0) {
            segment = (segment + 1) % pattern.size();
            left = pattern[segment];
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (vectors_) {
        vectors_->Line(POINT{x0, y0}, POINT{x1, y1}, pen_,
                       bkMode_ == OPAQUE ? std::optional<COLORREF>(bkColor_) : std::nullopt);
    }
}

bool RasterDeviceContext::LineTo(int x, int y) {
    const POINT from = position_;
    // The position moves even when a null pen draws nothing, so a following LineTo starts from the
    // right point.
    position_ = POINT{x, y};
    if (pen_.style == PS_NULL) return true;
    if (pen_.width <= 1) {
        PlotCosmeticLine(from.x, from.y, x, y);
        return true;
    }
    const Pen pen = pen_;
    const POINT to{x, y};
    PaintShape([&](QPainter& p) { PainterShapes::WideLine(p, pen, from, to); });
    return true;
}

// Right and bottom are exclusive. Rectangle(0, 0, 10, 5) with a thin pen outlines columns 0 to 9
// and rows 0 to 4, and fills columns 1 to 8 and rows 1 to 3. Swapped corners are put in order
// first.
bool RasterDeviceContext::Rectangle(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (pen_.style == PS_NULL) {
        // Without a pen the filled area is one pixel smaller on the right and at the bottom.
        FillRect(RECT{left, top, right - 1, bottom - 1}, brush_);
        return true;
    }
    if (right - left < 1 || bottom - top < 1) return true;
    FillRect(RECT{left + 1, top + 1, right - 1, bottom - 1}, brush_);
    if (pen_.width <= 1) {
        const POINT saved = position_;
        const int r = right - 1;
        const int b = bottom - 1;
        // A frame one pixel wide or high is filled instead of traced. Tracing would go over the
        // same pixels twice, and a single pixel would get no ink, as each line leaves out its end
        // point.
        if (r == left || b == top) {
            FillRect(RECT{left, top, right, bottom}, Brush::Solid(pen_.color));
        } else {
            // The four lines run head to tail, so each one starts on the corner that the one
            // before left out. LineTo moves the position, which is why it is saved and put back.
            position_ = POINT{left, top};
            LineTo(r, top);
            LineTo(r, b);
            LineTo(left, b);
            LineTo(left, top);
        }
        position_ = saved;
        return true;
    }
    const RECT frame{left, top, right, bottom};
    PaintShape([&](QPainter& p) { PainterShapes::WideFrame(p, pen_, frame); });
    return true;
}

// There is no early return for a null pen as in Arc, because the inside may still need filling.
bool RasterDeviceContext::Ellipse(int left, int top, int right, int bottom) {
    const RECT box{left, top, right, bottom};
    PaintShape([&](QPainter& p) { PainterShapes::Ellipse(p, pen_, brush_, box); });
    return true;
}

bool RasterDeviceContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart,
                              int xEnd, int yEnd) {
    if (pen_.style == PS_NULL) return true;
    const RECT box{left, top, right, bottom};
    PaintShape([&](QPainter& p) {
        PainterShapes::Arc(p, pen_, box, POINT{xStart, yStart}, POINT{xEnd, yEnd});
    });
    return true;
}

bool RasterDeviceContext::Polygon(const POINT* points, int count) {
    if (!points || count < 2) return false;
    PaintShape([&](QPainter& p) { PainterShapes::Polygon(p, pen_, brush_, points, count); });
    return true;
}

bool RasterDeviceContext::FillRgn(const Region& region, const Brush& brush) {
    if (brush.style == BS_NULL) return true;
    // The region may reach past the bitmap, and the loop below writes rows unchecked, so this cut
    // is needed even without a clip.
    QRegion area =
        ToQRegion(region).intersected(QRegion(0, 0, bitmap_->Width(), bitmap_->Height()));
    if (surface_->clipped) area = area.intersected(surface_->clip);
    const uint32_t word = Bitmap::ToWord(brush.color);
    for (const QRect& r : area) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::fill(bitmap_->Row(y) + r.left(), bitmap_->Row(y) + r.right() + 1, word);
        }
    }
    if (vectors_) vectors_->FillRegion(region, brush.color);
    return true;
}

// Source pixels keep their offset from the corner: with x = 10 and xSrc = 3, target column 12
// reads source column 5. A width or height of zero or less changes nothing and still answers true.
bool RasterDeviceContext::BitBlt(int x, int y, int width, int height, DeviceContext* source,
                                 int xSrc, int ySrc, uint32_t rop) {
    const RECT target{x, y, x + width, y + height};
    if (!UsesSource(rop)) {
        ForEachVisible(target, [rop](int, int, uint32_t& px) { px = Rop(rop, px, 0); });
        PixelsChanged(target);
        return true;
    }
    SourcePixels pixels(source, bitmap_.get());
    if (!pixels.bitmap) return false;
    const Bitmap& src = *pixels.bitmap;
    ForEachVisible(target, [&](int px, int py, uint32_t& d) {
        const int sx = xSrc + (px - x);
        const int sy = ySrc + (py - y);
        // Target pixels whose source lies outside the source bitmap keep their value.
        if (src.Contains(sx, sy)) d = Rop(rop, d, src.Row(sy)[sx]);
    });
    PixelsChanged(target);
    return true;
}

bool RasterDeviceContext::StretchBlt(int x, int y, int width, int height, DeviceContext* source,
                                     int xSrc, int ySrc, int widthSrc, int heightSrc,
                                     uint32_t rop) {
    if (width <= 0 || height <= 0 || widthSrc <= 0 || heightSrc <= 0) return false;
    SourcePixels pixels(source, bitmap_.get());
    if (!pixels.bitmap) return false;
    const Bitmap& src = *pixels.bitmap;
    const RECT target{x, y, x + width, y + height};
    ForEachVisible(target, [&](int px, int py, uint32_t& d) {
        // Takes the nearest source pixel, rounding down, with no blending. Two source columns
        // stretched to four are read as 0, 0, 1, 1, and four shrunk to two as 0, 2. The 64-bit
        // product keeps large sizes from overflowing.
        const int sx = xSrc + static_cast<int>(static_cast<int64_t>(px - x) * widthSrc / width);
        const int sy = ySrc + static_cast<int>(static_cast<int64_t>(py - y) * heightSrc / height);
        if (src.Contains(sx, sy)) d = Rop(rop, d, src.Row(sy)[sx]);
    });
    PixelsChanged(target);
    return true;
}

bool RasterDeviceContext::TransparentBlt(int x, int y, int width, int height, DeviceContext* source,
                                         int xSrc, int ySrc, int widthSrc, int heightSrc,
                                         COLORREF transparent) {
    if (width <= 0 || height <= 0 || widthSrc <= 0 || heightSrc <= 0) return false;
    SourcePixels pixels(source, bitmap_.get());
    if (!pixels.bitmap) return false;
    const Bitmap& src = *pixels.bitmap;
    const uint32_t key = Bitmap::ToWord(transparent);
    const RECT target{x, y, x + width, y + height};
    ForEachVisible(target, [&](int px, int py, uint32_t& d) {
        const int sx = xSrc + static_cast<int>(static_cast<int64_t>(px - x) * widthSrc / width);
        const int sy = ySrc + static_cast<int>(static_cast<int64_t>(py - y) * heightSrc / height);
        if (!src.Contains(sx, sy)) return;
        // The source's own top byte is overridden, so it neither affects the comparison with the
        // key nor reaches the target. The match is exact, with no tolerance for near colours.
        const uint32_t s = src.Row(sy)[sx] | 0xFF000000;
        if (s != key) d = s;
    });
    PixelsChanged(target);
    return true;
}

struct RasterDeviceContext::PlacedGlyph {
    ScaledFont::Glyph glyph;
    // Pen position relative to the cell's left edge and the baseline.
    int x = 0;
    // Added to the baseline, so a positive value moves the glyph down.
    int y = 0;
};

// Each glyph starts where the advances before it end: advances 7, 5 and 6 place glyphs at 0, 7 and
// 12, and the final pen value 18 is the width of the cell.
bool RasterDeviceContext::TextOutClipped(int x, int y, std::u16string_view text,
                                         const RECT* clipTo) {
    std::vector<ScaledFont::Glyph> glyphs;
    Font().Glyphs(text, glyphs);
    std::vector<PlacedGlyph> placed;
    placed.reserve(glyphs.size());
    int pen = 0;
    for (const auto& g : glyphs) {
        placed.push_back({g, pen, 0});
        pen += g.advance;
    }
    DrawGlyphs(x, y, pen, placed, clipTo);
    return true;
}

bool RasterDeviceContext::GlyphRunOut(int x, int y, const GlyphRun& run) {
    std::vector<PlacedGlyph> placed;
    // A negative count would turn into a huge size_t, so it is raised to 0. The loop then adds
    // nothing.
    placed.reserve(static_cast<size_t>(std::max(run.count, 0)));
    int pen = 0;
    for (int i = 0; i < run.count; ++i) {
        // An offset shifts only its own glyph. The pen moves on by the advance alone, so later
        // glyphs and the cell width are unaffected.
        const GlyphOffset offset = run.offsets ? run.offsets[i] : GlyphOffset();
        placed.push_back({ScaledFont::Glyph{run.face, run.glyphs[i], run.advances[i]},
                          pen + offset.dx, offset.dy});
        pen += run.advances[i];
    }
    DrawGlyphs(x, y, pen, placed, nullptr);
    return true;
}

// The order matters: the background comes first, or it would cover the ink. FillRect passes the
// background and the strokes to the vector output itself, while the ink is written straight into
// the bitmap and so has to be sent separately as glyph runs.
void RasterDeviceContext::DrawGlyphs(int x, int y, int width,
                                     const std::vector<PlacedGlyph>& glyphs, const RECT* clipTo) {
    const ScaledFont& font = Font();
    const TEXTMETRICW& tm = font.Metrics();

    // Everything is cut at clipTo as well as at the clip region.
    auto cut = [clipTo](RECT r) {
        // The result can be inverted when the two do not meet, which ForEachVisibleRow takes as
        // empty.
        if (!clipTo) return r;
        return RECT{std::max(r.left, clipTo->left), std::max(r.top, clipTo->top),
                    std::min(r.right, clipTo->right), std::min(r.bottom, clipTo->bottom)};
    };
    if (bkMode_ == OPAQUE)
        FillRect(cut(RECT{x, y, x + width, y + tm.tmHeight}), Brush::Solid(bkColor_));

    // Glyphs sit on the baseline at integer positions.
    const uint32_t ink = Bitmap::ToWord(textColor_);
    const int baseline = y + tm.tmAscent;
    for (const PlacedGlyph& placed : glyphs) {
        const GlyphMask& mask = font.Mask(placed.glyph);
        const int left = x + placed.x + mask.left;
        const int top = baseline + placed.y + mask.top;
        const RECT box{left, top, left + mask.width, top + mask.height};
        ForEachVisible(cut(box), [&](int px, int py, uint32_t& d) {
            // The index counts from the uncut box, so a cut glyph still reads its own columns: a
            // box starting at 10 and cut at 13 begins with mask column 3.
            if (mask.ink[static_cast<size_t>(py - box.top) * mask.width + (px - box.left)]) {
                d = ink;
            }
        });
    }
    if (vectors_) {
        // Stretches of glyphs that sit where their advances put them go out as one run each;
        // a glyph moved off its pen position goes out alone.
        const RECT cutTo = clipTo ? *clipTo : RECT{};
        std::vector<ScaledFont::Glyph> stretch;
        int stretchX = 0;
        int stretchY = 0;
        int expected = 0;
        auto flush = [&]() {
            if (!stretch.empty()) {
                vectors_->Glyphs(font, stretch, x + stretchX, baseline + stretchY, textColor_,
                                 clipTo ? &cutTo : nullptr);
            }
            stretch.clear();
        };
        for (const PlacedGlyph& placed : glyphs) {
            // With advances of 5 and glyphs at 0, 5 and 12 on one height, the first two form a
            // run. The third was expected at 10, so it starts a new run at 12.
            if (stretch.empty() || placed.x != expected || placed.y != stretchY) {
                flush();
                stretchX = placed.x;
                stretchY = placed.y;
                expected = placed.x;
            }
            stretch.push_back(placed.glyph);
            expected += placed.glyph.advance;
        }
        flush();
    }
    // The thickness grows with the font but never falls below one pixel: an em of 28 pixels gives
    // 2, and one of 13 would give 0 and is raised to 1.
    const int stroke = std::max(1, static_cast<int>(font.EmPixels() / 14));
    const Brush line = Brush::Solid(textColor_);
    if (font.Underline()) {
        // Half the descent below the baseline, and at least one pixel, so the line does not sit on
        // the baseline row when the descent is tiny.
        const int top = baseline + std::max(1, tm.tmDescent / 2);
        FillRect(cut(RECT{x, top, x + width, top + stroke}), line);
    }
    if (font.StrikeOut()) {
        // Three tenths of the ascent above the baseline: an ascent of 20 puts the top of the
        // stroke 6 pixels up.
        const int top = baseline - tm.tmAscent * 3 / 10;
        FillRect(cut(RECT{x, top, x + width, top + stroke}), line);
    }
}
