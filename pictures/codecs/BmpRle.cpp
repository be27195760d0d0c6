#include "pictures/codecs/BmpRle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageReader.h"

namespace {

// The next byte of the data; false at the end of the stream.
bool Next(ImageReader& in, uint8_t& byte) {
    const int b = in.GetByte();
    if (b < 0) return false;
    byte = static_cast<uint8_t>(b);
    return true;
}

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

void DecodeBmpRle(ImageReader& in, DibImage& image, bool rle4) {
    RleCursor cursor(image);
    uint8_t count = 0;
    uint8_t code = 0;
    while (Next(in, count) && Next(in, code)) {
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
            if (!Next(in, dx) || !Next(in, dy)) return;
            cursor.Move(dx, dy);
        } else {
            // An absolute run of `code` pixels, padded to a 16-bit boundary.
            const int pixels = code;
            const int bytes = rle4 ? (pixels + 1) / 2 : pixels;
            uint8_t data = 0;
            for (int i = 0; i < pixels; ++i) {
                if (!rle4) {
                    if (!Next(in, data)) return;
                    cursor.Put(data);
                } else {
                    if ((i & 1) == 0 && !Next(in, data)) return;
                    cursor.Put((i & 1) ? (data & 0x0F) : (data >> 4));
                }
            }
            if ((bytes & 1) != 0 && !Next(in, data)) return;
        }
        // Nothing more can land in the image; the rest of the data need not be read.
        if (cursor.PastTop()) return;
    }
}
