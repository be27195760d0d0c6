#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/codecs/DibImage.h"
#include "platform/MemoryStream.h"

namespace picturetest {

// A fixture file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadFixture(const std::string& name);
std::string FixturePath(const std::string& name);

// A reference picture in netpbm form (P5, P6 or P7 with 1 to 4 channels, maxval 255 or
// 65535), as 8-bit RGBA rows from the top; 16-bit samples keep their high byte, as a PNG
// reader that strips them does.
struct Reference {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int yFromTop) const {
        return &rgba[(static_cast<size_t>(yFromTop) * width + x) * 4];
    }
};
bool ReadReference(const std::string& name, Reference& reference);

// Decodes bytes with the codec of the format; the image's last error tells why it failed.
bool DecodeBytes(const std::vector<uint8_t>& bytes, uint32_t format, DibImage& image);
// Encodes the image into memory; empty on failure.
std::vector<uint8_t> EncodeBytes(DibImage& image, uint32_t format);

// The largest difference of a colour channel between the image and the reference, or -1
// when their sizes differ. Alpha is compared when both have it (and the image's alpha
// counts as 255 where it has none).
int ColourDifference(const DibImage& image, const Reference& reference);
int AlphaDifference(const DibImage& image, const Reference& reference);
// As ColourDifference, with both sides' colours multiplied by the reference's alpha.
int BlendedDifference(const DibImage& image, const Reference& reference);

// A stream that takes only so many bytes and then refuses every write, like a full disk.
class FullDisk : public MemoryStream {
public:
    explicit FullDisk(int64_t room) : room_(room) {}
    int64_t Write(const void* buffer, int64_t count) override;

private:
    int64_t room_;
};

// A picture of the given size whose pixels are a simple function of their place.
void FillPattern(DibImage& image);

// A BMP file (or, without the file header, a packed DIB) put together field by field, so that
// a test can give any header any value.
struct BmpFile {
    bool fileHeader = true;
    uint32_t headerSize = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 8;
    uint32_t compression = 0;
    uint32_t imageSize = 0;  // 0: the size of the data
    uint32_t colorsUsed = 0;
    std::vector<uint32_t> masks;   // written after a 40-byte header
    std::vector<uint8_t> palette;  // entries as stored (3 or 4 bytes each)
    std::vector<uint8_t> data;     // the pixel data as stored

    std::vector<uint8_t> Bytes() const;
};

}  // namespace picturetest
