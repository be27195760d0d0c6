/*
 * Keeps one process-wide picture writer in an atomic pointer and forwards bitmaps to it.
 */
#include "document/record/PictureWriter.h"

#include <atomic>

namespace Editor {

namespace {

std::atomic<PictureWriter*> gWriter{nullptr};

}  // namespace

PictureWriter* SetPictureWriter(PictureWriter* writer) {
    return gWriter.exchange(writer);
}

PictureWriter* GetPictureWriter() {
    return gWriter.load();
}

bool SaveBitmapAsPicture(const std::u16string& path, int format, const Bitmap& bitmap) {
    // Loaded once, so the null test and the call see the same writer.
    PictureWriter* writer = GetPictureWriter();
    return writer && writer->SaveBitmapAsPicture(path, format, bitmap);
}

}  // namespace Editor
