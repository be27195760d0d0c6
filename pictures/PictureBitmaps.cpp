/*
 * Moves pictures between Bitmap and picture files, with a DibImage in the middle each way. Saving
 * and encoding share PrepareBitmapForSaving and differ in writing to a path or to a MemoryStream;
 * loading and decoding share BitmapOf in the same way. Codes outside the codec's range are turned
 * away before any file is read or written.
 */
#include "pictures/PictureBitmaps.h"

#include <memory>

#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"

namespace {

bool IsCodecFormat(int format) {
    return format >= static_cast<int>(kImageBmp) && format <= static_cast<int>(kImageUnknown);
}

// The picture drawn over white into a bitmap of its own size, as a screen-compatible bitmap
// holds it.
BitmapPtr BitmapOf(DibImage& image) {
    // Null here makes both callers report a failure instead of handing on a bitmap without pixels.
    if (image.IsEmpty()) return nullptr;
    auto bitmap = std::make_shared<Bitmap>(image.GetWidth(), image.GetHeight());
    RasterDeviceContext memory(bitmap);
    image.Draw(&memory, 0, 0);
    return bitmap;
}

bool PrepareBitmapForSaving(const Bitmap& bitmap, int format, DibImage& image) {
    if (!IsCodecFormat(format) || !image.CreateFromBitmap(&bitmap)) return false;
    // GIF holds at most 256 colours.
    return format != kImageGif || image.ReduceBitDepth(8, false);
}

}  // namespace

bool SaveBitmapAsPicture(const std::u16string& path, int format, const Bitmap& bitmap) {
    DibImage image(kImageBmp);
    return PrepareBitmapForSaving(bitmap, format, image) &&
           image.SaveFile(path, static_cast<uint32_t>(format));
}

std::vector<uint8_t> EncodeBitmapAsPicture(const Bitmap& bitmap, int format) {
    DibImage image(kImageBmp);
    MemoryStream file;
    if (!PrepareBitmapForSaving(bitmap, format, image) ||
        !image.SaveFile(file, static_cast<uint32_t>(format))) {
        return {};
    }
    return file.TakeData();
}

bool LoadPictureAsBitmap(const std::u16string& path, int format, BitmapPtr* bitmap) {
    if (!IsCodecFormat(format)) return false;
    DibImage image;
    if (!image.LoadFile(path, static_cast<uint32_t>(format))) return false;
    // The caller's pointer changes only after both the decoding and the drawing have succeeded.
    BitmapPtr loaded = BitmapOf(image);
    if (!loaded) return false;
    *bitmap = std::move(loaded);
    return true;
}

BitmapPtr DecodePictureBytes(const uint8_t* data, size_t size, int format) {
    // Bytes in memory have no path, so the code that goes by the path's extension has nothing to
    // go by here.
    if (!IsCodecFormat(format) || format == kImageUnknown) return nullptr;
    MemoryStream file(data, size);
    DibImage image;
    if (!image.LoadFile(file, static_cast<uint32_t>(format))) return nullptr;
    return BitmapOf(image);
}
