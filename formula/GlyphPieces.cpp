#include "formula/GlyphPieces.h"

#include <memory>

#include "formula/GlyphBitmapCache.h"
#include "platform/DeviceContext.h"

namespace {

// An assembled drawing is at most this wide or high; a taller element gets its strokes only,
// rather than a bitmap of any size a crafted formula asks for.
constexpr int kMaxSide = 1 << 14;

void Recolor(Bitmap& bitmap, COLORREF color) {
    constexpr COLORREF kInk = RGB(0, 0, 0);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.GetPixel(x, y) == kInk) bitmap.SetPixel(x, y, color);
        }
    }
}

}  // namespace

bool DrawGlyphPieces(DeviceContext& dc, int left, int top, int width, int height,
                     std::span<const GlyphPiece> pieces, COLORREF color) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    std::unique_ptr<DeviceContext> memory = dc.CreateCompatibleDC();
    if (!memory) return false;
    auto bitmap = std::make_shared<Bitmap>(width, height, RGB(255, 255, 255));
    memory->SelectBitmap(bitmap);
    for (const GlyphPiece& piece : pieces) {
        memory->BitBlt(piece.x, piece.y, piece.width, piece.height,
                       GlyphBitmapCache::Instance().GetDC(piece.glyph), 0, 0, SRCAND);
    }
    Recolor(*bitmap, color);
    dc.BitBlt(left, top, width, height, memory.get(), 0, 0, SRCCOPY);
    return true;
}
