/*
 * Turns whole picture files into record payloads and back. A BMP loses its file header on writing
 * and has it rebuilt from the stored pixel offset on reading, while other formats pass through
 * unchanged.
 */
#include "pictures/PicturePayload.h"

#include "pictures/PackedDib.h"
#include "pictures/PictureBitmaps.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

bool WritePicturePayload(RecordWriter& writer, int format, const std::vector<uint8_t>& file) {
    if (format != kImageBmp) {
        if (file.size() > static_cast<size_t>(kMaxPicturePayload)) return false;
        writer.U32(static_cast<uint32_t>(file.size()));
        writer.WriteBytes(file.data(), static_cast<int64_t>(file.size()));
        return writer.Ok();
    }
    const std::optional<uint32_t> offset = PackedDibOffsetOf(file);
    // Checked before the first write, so a refused picture leaves nothing in the record.
    if (!offset || file.size() - kBmpFileHeaderBytes > static_cast<size_t>(kMaxPicturePayload)) {
        return false;
    }
    const size_t size = file.size() - kBmpFileHeaderBytes;
    // A 70-byte BMP file whose pixels start at byte 54 is stored as 56, 40 and then its last 56
    // bytes.
    writer.U32(static_cast<uint32_t>(size));
    writer.U32(*offset);
    writer.WriteBytes(file.data() + kBmpFileHeaderBytes, static_cast<int64_t>(size));
    return writer.Ok();
}

bool WriteBitmapAsDib(RecordWriter& writer, const Bitmap& bitmap) {
    const std::vector<uint8_t> file = EncodeBitmapAsPicture(bitmap, kImageBmp);
    return !file.empty() && WritePicturePayload(writer, kImageBmp, file);
}

std::vector<uint8_t> ReadPicturePayload(RecordReader& reader, int format) {
    const uint32_t size = reader.U32();
    // Other formats have no offset field; reading one would swallow the first four bytes of the
    // picture.
    const uint32_t offset = format == kImageBmp ? reader.U32() : 0;
    if (!reader.Ok()) return {};
    // The count is checked before Bytes is asked for it, and the upper limit also keeps the cast
    // to int32_t from going negative.
    if (size > static_cast<uint32_t>(kMaxPicturePayload) ||
        static_cast<int64_t>(size) > reader.Remaining()) {
        reader.Fail();
        return {};
    }
    std::vector<uint8_t> bytes = reader.Bytes(static_cast<int32_t>(size));
    if (!reader.Ok() || format != kImageBmp) return bytes;
    if (!IsPackedDibFrame(bytes.data(), bytes.size(), offset)) {
        reader.Fail();
        return {};
    }
    return BmpFileOf(bytes.data(), bytes.size(), offset);
}

}  // namespace Editor
