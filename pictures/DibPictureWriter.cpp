#include "pictures/DibPictureWriter.h"

#include "document/PictureWriter.h"
#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageFormat.h"

namespace {

class DibPictureWriter final : public Editor::PictureWriter {
public:
    bool SaveBitmapAsPicture(const std::u16string& path, int format,
                             const Bitmap& bitmap) override {
        if (format < 0 || format > static_cast<int>(kImageUnknown)) return false;
        DibImage image(kImageBmp);
        if (!image.CreateFromBitmap(&bitmap)) return false;
        // GIF holds at most 256 colours.
        if (format == kImageGif && !image.ReduceBitDepth(8, false)) return false;
        return image.SaveFile(path, static_cast<uint32_t>(format));
    }
};

}  // namespace

void RegisterDibPictureWriter() {
    static DibPictureWriter writer;
    Editor::SetPictureWriter(&writer);
}
