/*
 * Lets plot items go without a label and still be saved and copied, and draws pictures into an
 * off-screen bitmap.
 */
#include "pictures/PlotLabels.h"

#include "document/record/DocumentLimits.h"
#include "pictures/PictureBitmaps.h"
#include "platform/RasterDeviceContext.h"

namespace Editor {

bool SaveLabel(RecordWriter& writer, const FormulaObject* label, const FormulaFontSet& fonts,
               int version, int withMetrics) {
    if (label) return label->Save(writer, version, withMetrics) != 0;
    FormulaObject empty(nullptr);
    LOGFONTW first;
    LOGFONTW second;
    fonts.GetAt(0, first);
    fonts.GetAt(1, second);
    empty.SetFonts(first, second);
    return empty.Save(writer, version, withMetrics) != 0;
}

std::unique_ptr<FormulaObject> CloneLabel(const std::unique_ptr<FormulaObject>& label) {
    if (!label) return nullptr;
    // Clone hands back the base type; release passes the ownership on, so exactly one pointer owns
    // the copy. The cast relies on a FormulaObject cloning into a FormulaObject.
    std::unique_ptr<ExtObject> copy = label->Clone(nullptr);
    return std::unique_ptr<FormulaObject>(static_cast<FormulaObject*>(copy.release()));
}

bool RenderIntoPicture(const std::u16string& path, int format, int width, int height,
                       const std::function<void(DeviceContext&)>& draw) {
    // Widened before multiplying: 65536 by 65536 would overflow an int and could slip under the
    // limit.
    if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxRenderedPixels) return false;
    auto bitmap = std::make_shared<Bitmap>(width, height);
    {
        // A memory context of the kind the window's back buffer is, done with before the bitmap
        // is written.
        RasterDeviceContext memory;
        memory.SetBkMode(TRANSPARENT);
        memory.SelectBitmap(bitmap);
        // Painted before draw runs, so whatever the callback leaves untouched comes out white.
        memory.FillRect(RECT{0, 0, width, height}, Brush::Solid(RGB(255, 255, 255)));
        draw(memory);
    }
    return SaveBitmapAsPicture(path, format, *bitmap);
}

}  // namespace Editor
