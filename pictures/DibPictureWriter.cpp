/*
 * Hands the document model a writer that forwards each bitmap to the global SaveBitmapAsPicture.
 */
#include "pictures/DibPictureWriter.h"

#include "document/record/PictureWriter.h"
#include "pictures/PictureBitmaps.h"

namespace {

class DibPictureWriter final : public Editor::PictureWriter {
public:
    bool SaveBitmapAsPicture(const std::u16string& path, int format,
                             const Bitmap& bitmap) override {
        // Without the leading :: the method would call itself.
        return ::SaveBitmapAsPicture(path, format, bitmap);
    }
};

}  // namespace

void RegisterDibPictureWriter() {
    // Static, so the registered pointer outlives this call.
    static DibPictureWriter writer;
    Editor::SetPictureWriter(&writer);
}
