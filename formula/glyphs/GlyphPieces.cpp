#include "formula/glyphs/GlyphPieces.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "formula/glyphs/GlyphBitmapCache.h"
#include "formula/glyphs/GlyphOutlines.h"
#include "formula/glyphs/PenSelection.h"
#include "platform/DeviceContext.h"

namespace {

// An assembled drawing is at most this wide or high; a taller element gets its strokes only,
// rather than a bitmap of any size a crafted formula asks for.
constexpr int kMaxSide = 1 << 14;
// Rays through points this far out aim an arc's ends finely enough.
constexpr double kRayLength = 1000.0;

void Recolor(Bitmap& bitmap, COLORREF color) {
    constexpr COLORREF kInk = RGB(0, 0, 0);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.GetPixel(x, y) == kInk) bitmap.SetPixel(x, y, color);
        }
    }
}

// A printer takes a piece made of rings as curves, where its bitmap would print as blocks of
// screen pixels; only a piece whose rings lie wholly in the part of it used and in the drawing,
// since curves are not cut as the bitmap is.
bool PrintsAsCurves(const GlyphPiece& piece, int width, int height) {
    const std::span<const QuarterRing> rings = GlyphOutline(piece.glyph);
    if (rings.empty()) return false;
    for (const QuarterRing& ring : rings) {
        const int left = ring.sx > 0 ? ring.cx : ring.cx - ring.outer;
        const int top = ring.sy > 0 ? ring.cy : ring.cy - ring.outer;
        const int right = left + ring.outer;
        const int bottom = top + ring.outer;
        if (left < 0 || top < 0 || right > piece.width || bottom > piece.height) return false;
        if (piece.x + left < 0 || piece.y + top < 0 || piece.x + right > width ||
            piece.y + bottom > height) {
            return false;
        }
    }
    return true;
}

// The ring as an arc along its middle, with a pen as wide as the ring. A pen's square ends reach
// half its width past the arc's ends: the arc is that much shorter, so that the ring ends where
// its bitmap does.
void DrawRing(DeviceContext& dc, int x, int y, const QuarterRing& ring, COLORREF color) {
    const int cx = x + ring.cx;
    const int cy = y + ring.cy;
    const int thickness = ring.outer - ring.inner;
    const int r = ring.inner + thickness / 2;
    PenSelection pen(dc, Pen{PS_SOLID, thickness, color});
    // Angles counter-clockwise from the x axis, y upward, as the arc runs from the quarter's
    // first ray to its second.
    const double horizontal = ring.sx > 0 ? 0.0 : 180.0;
    const double vertical = ring.sy < 0 ? 90.0 : 270.0;
    const double first = ring.sx * ring.sy < 0 ? horizontal : vertical;
    const double trim = (thickness / 2.0) / r * 180.0 / std::numbers::pi;
    const auto rayPoint = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return POINT{static_cast<int>(std::lround(cx + kRayLength * std::cos(a))),
                     static_cast<int>(std::lround(cy - kRayLength * std::sin(a)))};
    };
    const POINT start = rayPoint(first + trim);
    const POINT end = rayPoint(first + 90.0 - trim);
    // A box one pixel wider than the circle: its outline runs along the box less a pixel.
    dc.Arc(cx - r, cy - r, cx + r + 1, cy + r + 1, start.x, start.y, end.x, end.y);
}

}  // namespace

bool DrawGlyphPieces(DeviceContext& dc, int left, int top, int width, int height,
                     std::span<const GlyphPiece> pieces, COLORREF color) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    const bool printing = dc.GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
    std::vector<GlyphPiece> curves;
    std::vector<GlyphPiece> copied;
    for (const GlyphPiece& piece : pieces) {
        (printing && PrintsAsCurves(piece, width, height) ? curves : copied).push_back(piece);
    }
    if (!copied.empty()) {
        std::unique_ptr<DeviceContext> memory = dc.CreateCompatibleDC();
        if (!memory) return false;
        auto bitmap = std::make_shared<Bitmap>(width, height, RGB(255, 255, 255));
        memory->SelectBitmap(bitmap);
        for (const GlyphPiece& piece : copied) {
            memory->BitBlt(piece.x, piece.y, piece.width, piece.height,
                           GlyphBitmapCache::Instance().GetDC(piece.glyph), 0, 0, SRCAND);
        }
        Recolor(*bitmap, color);
        dc.BitBlt(left, top, width, height, memory.get(), 0, 0, SRCCOPY);
    }
    for (const GlyphPiece& piece : curves) {
        for (const QuarterRing& ring : GlyphOutline(piece.glyph)) {
            DrawRing(dc, left + piece.x, top + piece.y, ring, color);
        }
    }
    return true;
}
