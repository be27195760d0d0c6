#include "pictures/codecs/BmpRle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageStream.h"

namespace {

// Bytes of the stream, fetched a block at a time.
class ByteSource {
public:
    explicit ByteSource(ImageStream& stream) : stream_(stream) {}

    // False at the end of the stream.
    bool Next(uint8_t& byte) {
        if (position_ == valid_) {
            valid_ = stream_.Read(block_, 1, sizeof block_);
            position_ = 0;
            if (valid_ == 0) return false;
        }
        byte = block_[position_++];
        return true;
    }

private:
    ImageStream& stream_;
    uint8_t block_[4096];
    size_t position_ = 0;
    size_t valid_ = 0;
};

// Where the next pixel goes. Columns and rows may run past the image (a delta or a long run
// may point outside it); such pixels are dropped.
class RleCursor {
public:
    explicit RleCursor(DibImage& image)
        : image_(image), width_(image.GetWidth()), height_(image.GetHeight()) {}

    void Put(uint8_t index) {
        if (x_ < width_ && y_ < height_) image_.SetPixelIndex(x_, y_, index);
        ++x_;
    }
    // count pixels of one index in an 8-bit row.
    void Fill8(uint8_t index, int count) {
        if (y_ < height_ && x_ < width_) {
            const int64_t n = std::min<int64_t>(count, width_ - x_);
            std::memset(image_.GetRow(static_cast<int32_t>(y_)) + x_, index,
                        static_cast<size_t>(n));
        }
        x_ += count;
    }
    void NextLine() {
        x_ = 0;
        ++y_;
    }
    void Move(int dx, int dy) {
        x_ += dx;
        y_ += dy;
    }
    bool PastTop() const { return y_ >= height_; }

private:
    DibImage& image_;
    int64_t width_;
    int64_t height_;
    int64_t x_ = 0;
    int64_t y_ = 0;
};

}  // namespace

void DecodeBmpRle(ImageStream& stream, DibImage& image, bool rle4) {
    ByteSource in(stream);
    RleCursor cursor(image);
    uint8_t count = 0;
    uint8_t code = 0;
    while (in.Next(count) && in.Next(code)) {
        if (count > 0) {
            // An encoded run; RLE4 runs alternate the two nibbles, high nibble first.
            if (!rle4) {
                cursor.Fill8(code, count);
            } else {
                for (int i = 0; i < count; ++i) cursor.Put((i & 1) ? (code & 0x0F) : (code >> 4));
            }
            continue;
        }
        if (code == 0) {
            cursor.NextLine();
        } else if (code == 1) {
            return;
        } else if (code == 2) {
            uint8_t dx = 0;
            uint8_t dy = 0;
            if (!in.Next(dx) || !in.Next(dy)) return;
            cursor.Move(dx, dy);
        } else {
            // An absolute run of `code` pixels, padded to a 16-bit boundary.
            const int pixels = code;
            const int bytes = rle4 ? (pixels + 1) / 2 : pixels;
            uint8_t data = 0;
            for (int i = 0; i < pixels; ++i) {
                if (!rle4) {
                    if (!in.Next(data)) return;
                    cursor.Put(data);
                } else {
                    if ((i & 1) == 0 && !in.Next(data)) return;
                    cursor.Put((i & 1) ? (data & 0x0F) : (data >> 4));
                }
            }
            if ((bytes & 1) != 0 && !in.Next(data)) return;
        }
        // Nothing more can land in the image; the rest of the data need not be read.
        if (cursor.PastTop()) return;
    }
}
