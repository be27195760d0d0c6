#pragma once

#include <cstdint>
#include <vector>

class Bitmap;
class RecordReader;
class RecordWriter;

// The picture payload of a picture record. A BMP picture is stored as its packed bitmap:
// u32 n, u32 offset of the pixel rows from the bitmap's start, the n bytes; a picture of any
// other format as its file: u32 n, the n bytes. Both are handled as whole picture files in
// memory, so that a picture goes back into a record exactly as it came.
namespace Editor {

// Largest payload read: a BMP payload must still fit a BMP file's 32-bit sizes.
constexpr int32_t kMaxPicturePayload = INT32_MAX - 14;

// Writes the picture file's bytes as a payload of the format; false when a BMP file's header
// does not describe the file or the writing fails.
bool WritePicturePayload(RecordWriter& writer, int format, const std::vector<uint8_t>& file);

// Writes the bitmap as a BMP payload (encoded as a 24-bit bitmap without palette); false when it
// cannot be encoded or written, and then nothing is written.
bool WriteBitmapAsDib(RecordWriter& writer, const Bitmap& bitmap);

// Reads a payload of the format into a picture file's bytes (a BMP payload gets its file header
// back). The count is bounded by the bytes that remain and a BMP payload's header and pixel
// offset by its count; on failure the reader fails and the result is empty.
std::vector<uint8_t> ReadPicturePayload(RecordReader& reader, int format);

}  // namespace Editor
