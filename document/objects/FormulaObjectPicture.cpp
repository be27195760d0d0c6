// A formula drawn into a picture file for the HTML and LaTeX writers.
#include <memory>

#include "document/objects/FormulaObject.h"
#include "document/record/DocumentLimits.h"
#include "document/record/PictureWriter.h"
#include "platform/RasterDeviceContext.h"

namespace Editor {

namespace {

// The white background reaches beyond the bitmap as the screen's memory bitmaps have it.
constexpr int kBackgroundOverhang = 20;

}  // namespace

int FormulaObject::RenderToPicture(const std::u16string& path, int x, int y, int format, double) {
    const int width = GetWidth();
    const int height = GetHeight();
    if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxRenderedPixels) return 0;
    if (!GetPictureWriter()) return 0;

    auto bitmap = std::make_shared<Bitmap>(width, height);
    {
        // A memory context of the kind the window's back buffer is, done with before the
        // bitmap is written.
        RasterDeviceContext memory;
        memory.SetBkMode(TRANSPARENT);
        memory.SelectBitmap(bitmap);
        memory.FillRect(RECT{0, 0, width + kBackgroundOverhang, height + kBackgroundOverhang},
                        Brush::Solid(RGB(255, 255, 255)));

        // The picture takes the sizes of the last measure; the formula stays where the window
        // last drew it, so that its caret and hits need no repaint.
        const int shownX = x_;
        const int shownY = y_;
        Draw(&memory, x, y, 1, 0, 0);
        x_ = shownX;
        y_ = shownY;
        PlaceRootOnLine(shownX, shownY, 0);
    }
    return SaveBitmapAsPicture(path, format, *bitmap) ? 1 : 0;
}

}  // namespace Editor
