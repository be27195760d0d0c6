// A picture object's record: its fields, then the picture file's bytes.
#include <algorithm>
#include <string>

#include "pictures/ImageObject.h"
#include "pictures/ImageObjectGeometry.h"
#include "pictures/PictureBitmaps.h"
#include "pictures/PictureFileFormat.h"
#include "pictures/PictureNumbers.h"
#include "pictures/PicturePayload.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/Utf16.h"

namespace Editor {

namespace {

// Fields that came later: the format letter, then the scales.
constexpr int kFormatLetterVersion = 5;
constexpr int kScalesVersion = 11;

// Stored base names are picture numbers; a longer name is no name this system wrote.
constexpr size_t kMaxStoredBaseName = 255;

// Sizes from a record stand until the next measure; they are kept within what a measure gives.
int StoredExtent(int32_t value) {
    return std::clamp<int32_t>(value, 0, ImageGeometry::kMaxShownExtent + ImageGeometry::kMargins);
}

// The base name, one byte per character up to a 0 byte.
std::u16string ReadBaseName(RecordReader& reader) {
    std::u16string name;
    for (uint8_t c = reader.U8(); reader.Ok() && c != 0; c = reader.U8()) {
        if (name.size() == kMaxStoredBaseName) {
            reader.Fail();
            break;
        }
        name.push_back(static_cast<char16_t>(c));
    }
    return name;
}

}  // namespace

ImageObject::SharedBytes ImageObject::BytesInFormat(int format) const {
    if (bytes_ && bytesFormat_ == format) return bytes_;
    if (!picture_) return nullptr;
    std::vector<uint8_t> encoded = EncodeBitmapAsPicture(*picture_, format);
    if (encoded.empty()) return nullptr;
    return std::make_shared<const std::vector<uint8_t>>(std::move(encoded));
}

bool ImageObject::WritePictureRecord(RecordWriter& writer, int format) const {
    const SharedBytes bytes = BytesInFormat(format);
    return bytes && WritePicturePayload(writer, format, *bytes);
}

bool ImageObject::ReadPictureRecord(RecordReader& reader, const std::u16string& path, int format) {
    std::vector<uint8_t> bytes = ReadPicturePayload(reader, format);
    if (!reader.Ok() || !TakePicture(std::move(bytes), format)) return false;
    WriteBackingFile(path);
    return true;
}

bool ImageObject::ReadDibRecord(RecordReader& reader, const std::u16string& path) {
    return ReadPictureRecord(reader, path, kImageBmp);
}

int ImageObject::Save(RecordWriter& writer, int version, int withMetrics) const {
    if (!ExtObject::Save(writer, version, withMetrics)) return 0;
    if (withMetrics) {
        writer.U32(static_cast<uint32_t>(width_));
        writer.U32(static_cast<uint32_t>(ascent_));
        writer.U32(static_cast<uint32_t>(descent_));
        writer.WriteBytes(reserved_.data(), static_cast<int64_t>(reserved_.size()));
    }
    if (version >= kScalesVersion) {
        writer.F64(xScale_);
        writer.F64(yScale_);
    }
    for (const char16_t c : GetRecordName()) writer.U8(static_cast<uint8_t>(c));
    writer.U8(0);
    // Without a letter a reader takes the payload for PNG, so that is what it gets.
    int payloadFormat = kImagePng;
    if (version >= kFormatLetterVersion) {
        writer.U8(PictureFormatLetter(format_));
        payloadFormat = StoredPictureFormat(format_);
    }
    if (!writer.Ok()) return 0;
    return WritePictureRecord(writer, payloadFormat) ? 1 : 0;
}

int ImageObject::Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                      int withMetrics) {
    if (!ExtObject::Load(reader, imagePrefix, version, withMetrics)) return 0;
    int32_t metrics[3] = {width_, ascent_, descent_};
    std::array<uint8_t, 8> reserved = reserved_;
    if (withMetrics) {
        for (int32_t& value : metrics) value = reader.I32();
        reader.ReadBytes(reserved.data(), static_cast<int64_t>(reserved.size()));
    }
    double xScale = xScale_;
    double yScale = yScale_;
    if (version >= kScalesVersion) {
        xScale = reader.F64();
        yScale = reader.F64();
    }
    // Read, but never made part of a path: see below.
    std::u16string recordName = ReadBaseName(reader);
    int format = format_;
    if (version >= kFormatLetterVersion) {
        const int lettered = PictureFormatFromLetter(reader.U8());
        if (lettered >= 0) format = lettered;
    }
    if (!reader.Ok()) return 0;

    // A fresh number of this session: a stored one could collide with this session's pictures
    // or escape the clean-up at the end of the run. Without a number the picture has no backing
    // file and lives in memory alone.
    const int32_t number = TakePictureNumber();
    folder_ = imagePrefix;
    baseName_ = number >= 0 ? Utf8ToUtf16(std::to_string(number)) : std::u16string();
    recordName_ = std::move(recordName);
    format_ = format;
    const std::u16string backing =
        !folder_.empty() && !baseName_.empty() ? GetBackingPath() : std::u16string();
    const int payloadFormat = StoredPictureFormat(format_);
    if (!(payloadFormat == kImageBmp ? ReadDibRecord(reader, backing)
                                     : ReadPictureRecord(reader, backing, payloadFormat))) {
        return 0;
    }
    width_ = StoredExtent(metrics[0]);
    ascent_ = StoredExtent(metrics[1]);
    descent_ = StoredExtent(metrics[2]);
    reserved_ = reserved;
    // Scales a measure could not have left are reset; the next measure fits the picture again.
    SetScales(xScale, yScale, reserved);
    needsMeasuring_ = 1;
    return 1;
}

}  // namespace Editor
