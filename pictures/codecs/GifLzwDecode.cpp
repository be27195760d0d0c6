// The LZW data of a GIF image: codes from the sub-blocks, the string table, and the lines they
// give, placed in the picture in plain or interlaced order.
#include <algorithm>
#include <cstring>
#include <vector>

#include "pictures/codecs/GifImage.h"
#include "pictures/codecs/PixelIndex.h"

namespace {

constexpr int kSmallestCodeSize = 2;
constexpr int kLargestCodeSize = 9;
constexpr int kLargestCodeBits = 12;

}  // namespace

int GifImage::GetNextCode() {
    LzwDecoder& d = lzw_;
    while (d.bitCount < d.codeSize) {
        if (d.dataEnded) return d.endCode;
        if (d.blockLeft == 0) {
            // A zero-size sub-block ends the data; so does the end of the file.
            const int size = GetByte();
            if (size <= 0) {
                d.dataEnded = true;
                d.terminated = size == 0;
                return d.endCode;
            }
            d.blockLeft = size;
        }
        const int byte = GetByte();
        if (byte < 0) {
            d.dataEnded = true;
            return d.endCode;
        }
        --d.blockLeft;
        d.bits |= static_cast<uint32_t>(byte) << d.bitCount;
        d.bitCount += 8;
    }
    const int code = static_cast<int>(d.bits & ((1u << d.codeSize) - 1));
    d.bits >>= d.codeSize;
    d.bitCount -= d.codeSize;
    return code;
}

void GifImage::DecodeLzw(int64_t lineWidth) {
    LzwDecoder& d = lzw_;
    d.bits = 0;
    d.bitCount = 0;
    d.blockLeft = 0;
    d.dataEnded = false;
    d.terminated = false;
    const int minimumSize = GetByte();
    if (minimumSize < kSmallestCodeSize || minimumSize > kLargestCodeSize) return;

    d.clearCode = 1 << minimumSize;
    d.endCode = d.clearCode + 1;
    d.firstFree = d.nextFree = d.clearCode + 2;
    d.codeSize = minimumSize + 1;
    d.topSlot = 1 << d.codeSize;
    std::memset(d.stack, 0, sizeof d.stack);
    std::memset(d.suffix, 0, sizeof d.suffix);
    std::memset(d.prefix, 0, sizeof d.prefix);
    std::vector<uint8_t> line(static_cast<size_t>(lineWidth) + 1);
    int64_t filled = 0;

    // Every stored prefix is a code made before its own slot, so a chain always ends below the
    // first free code in fewer steps than the table has slots and never runs in a circle. The
    // first code of the data, as the first after a clear code, is a pixel of its own.
    bool first = true;
    int previous = 0;
    int firstChar = 0;
    while (!writer_.done) {
        int code = GetNextCode();
        if (code == d.endCode) break;
        if (code == d.clearCode) {
            d.codeSize = minimumSize + 1;
            d.topSlot = 1 << d.codeSize;
            d.nextFree = d.firstFree;
            first = true;
            continue;
        }
        int depth = 0;
        if (first) {
            first = false;
            if (code >= d.nextFree) code = 0;
            previous = firstChar = code;
            d.stack[depth++] = static_cast<uint8_t>(code);
        } else {
            int walk = code;
            if (code >= d.nextFree) {
                // The string being made (previous string and its own first pixel); a code
                // further beyond is taken as that one too, so it can name no slot not yet made.
                d.stack[depth++] = static_cast<uint8_t>(firstChar);
                walk = previous;
                code = d.nextFree;
            }
            while (walk >= d.firstFree && depth < kLzwTableSize - 1) {
                d.stack[depth++] = d.suffix[walk];
                walk = d.prefix[walk];
            }
            d.stack[depth++] = static_cast<uint8_t>(walk);
            firstChar = walk;
            if (d.nextFree < d.topSlot) {
                d.suffix[d.nextFree] = static_cast<uint8_t>(firstChar);
                d.prefix[d.nextFree] = static_cast<uint16_t>(previous);
                ++d.nextFree;
            }
            previous = code;
            if (d.nextFree >= d.topSlot && d.codeSize < kLargestCodeBits) {
                d.topSlot <<= 1;
                ++d.codeSize;
            }
        }
        while (depth > 0 && !writer_.done) {
            line[static_cast<size_t>(filled++)] = d.stack[--depth];
            if (filled == lineWidth) {
                OutLine(line.data(), filled);
                filled = 0;
            }
        }
    }
    if (filled > 0 && !writer_.done) OutLine(line.data(), filled);
}

void GifImage::FinishImageData() {
    LzwDecoder& d = lzw_;
    if (!d.terminated) {
        in_->Skip(d.blockLeft);
        for (int size = in_->GetByte(); size > 0; size = in_->GetByte()) {
            if (!in_->Skip(size)) break;
        }
    }
    d.blockLeft = 0;
    d.terminated = true;
}

void GifImage::OutLine(const uint8_t* line, int64_t count) {
    LineWriter& w = writer_;
    if (w.done) return;
    uint8_t* row = GetRow(static_cast<int32_t>(w.height - 1 - w.row));
    count = std::min<int64_t>(count, GetWidth());
    const int bitCount = GetBitCount();
    if (bitCount == 8) {
        std::memcpy(row, line, static_cast<size_t>(count));
    } else {
        for (int64_t x = 0; x < count; ++x) PixelIndex::Set(row, x, line[x], bitCount);
    }

    if (!w.interlaced) {
        w.done = ++w.row >= w.height;
        return;
    }
    // Passes: every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1; a
    // pass with no rows in a short picture is passed over.
    w.row += w.step;
    while (w.row >= w.height) {
        if (w.pass > 0) w.step /= 2;
        if (++w.pass > 3) {
            w.done = true;
            return;
        }
        w.row = w.step / 2;
    }
}
