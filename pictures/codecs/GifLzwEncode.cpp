// The LZW data of a saved GIF image: pixels in picture order, strings found through an
// open-addressing hash table, codes packed least significant bit first into sub-blocks.
#include <algorithm>

#include "pictures/codecs/GifImage.h"
#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/PixelIndex.h"

namespace {

constexpr int kLargestCodeBits = 12;
// Codes are stored up to this count; then the table starts again after a clear code.
constexpr int kCodeLimit = 4096;
// Pixel values take 8 bits of a key, so (pixel << kHashShift) ^ prefix stays inside the table.
constexpr int kHashShift = 4;
constexpr int kPacketLimit = 254;

constexpr uint32_t BitMask(int n) {
    return (uint32_t{1} << n) - 1;
}

}  // namespace

int GifImage::NextPixel() {
    LzwEncoder& e = encoder_;
    if (e.left == 0) return -1;
    --e.left;
    const int index = PixelIndex::Get(e.row, e.x, GetBitCount());
    if (++e.x == GetWidth()) {
        e.x = 0;
        e.row = GetRow(static_cast<int32_t>(--e.y));
    }
    return index;
}

void GifImage::CompressLzw(int initialBits) {
    LzwEncoder& e = encoder_;
    e.x = 0;
    e.y = GetHeight() - 1;  // the top row comes first
    e.row = GetRow(static_cast<int32_t>(e.y));
    e.left = int64_t{GetWidth()} * GetHeight();
    e.accumulator = 0;
    e.accumulatorBits = 0;
    e.packetCount = 0;
    e.initialBits = initialBits;
    e.width = initialBits;
    e.maxCode = static_cast<int>(BitMask(e.width));
    e.clearCode = 1 << (initialBits - 1);
    e.endCode = e.clearCode + 1;
    e.nextFree = e.clearCode + 2;
    e.clearFlag = false;
    std::fill(std::begin(e.hash), std::end(e.hash), -1);

    Output(e.clearCode);
    int prefix = NextPixel();
    for (int c = NextPixel(); c >= 0; c = NextPixel()) {
        const int32_t key = (c << kLargestCodeBits) + prefix;
        int slot = (c << kHashShift) ^ prefix;
        bool found = e.hash[slot] == key;
        if (!found && e.hash[slot] >= 0) {
            // Secondary probing with a displacement that walks the whole (prime) table.
            const int displacement = slot == 0 ? 1 : kHashSize - slot;
            do {
                slot -= displacement;
                if (slot < 0) slot += kHashSize;
                found = e.hash[slot] == key;
            } while (!found && e.hash[slot] > 0);
        }
        if (found) {
            prefix = e.codes[slot];
            continue;
        }
        Output(prefix);
        prefix = c;
        if (e.nextFree < kCodeLimit) {
            e.codes[slot] = static_cast<uint16_t>(e.nextFree++);
            e.hash[slot] = key;
        } else {
            std::fill(std::begin(e.hash), std::end(e.hash), -1);
            e.nextFree = e.clearCode + 2;
            e.clearFlag = true;
            Output(e.clearCode);
        }
    }
    Output(prefix);
    Output(e.endCode);
}

void GifImage::Output(int code) {
    LzwEncoder& e = encoder_;
    e.accumulator &= BitMask(e.accumulatorBits);
    e.accumulator |= static_cast<uint32_t>(code) << e.accumulatorBits;
    e.accumulatorBits += e.width;
    while (e.accumulatorBits >= 8) {
        CharOut(static_cast<uint8_t>(e.accumulator & 0xFF));
        e.accumulator >>= 8;
        e.accumulatorBits -= 8;
    }

    // The decoder widens its codes when its table fills the current width, and goes back to
    // the first width after a clear code: the encoder follows it.
    if (e.nextFree > e.maxCode || e.clearFlag) {
        if (e.clearFlag) {
            e.width = e.initialBits;
            e.maxCode = static_cast<int>(BitMask(e.width));
            e.clearFlag = false;
        } else {
            ++e.width;
            e.maxCode =
                e.width == kLargestCodeBits ? kCodeLimit : static_cast<int>(BitMask(e.width));
        }
    }

    if (code == e.endCode) {
        while (e.accumulatorBits > 0) {
            CharOut(static_cast<uint8_t>(e.accumulator & 0xFF));
            e.accumulator >>= 8;
            e.accumulatorBits -= 8;
        }
        e.accumulatorBits = 0;
        FlushChar();
    }
}

void GifImage::CharOut(uint8_t c) {
    LzwEncoder& e = encoder_;
    e.packet[e.packetCount++] = c;
    if (e.packetCount >= kPacketLimit) FlushChar();
}

void GifImage::FlushChar() {
    LzwEncoder& e = encoder_;
    if (e.packetCount == 0) return;
    const auto size = static_cast<uint8_t>(e.packetCount);
    Put(&size, 1);
    Put(e.packet, static_cast<size_t>(e.packetCount));
    e.packetCount = 0;
}
