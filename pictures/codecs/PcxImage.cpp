#include "pictures/codecs/PcxImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/StreamByteReader.h"
#include "platform/LittleEndian.h"

namespace {

constexpr char kCantRead[] = "Can't read PCX image";
constexpr char kNotPcx[] = "Error: Not a PCX file";
constexpr char kUnknownEncoding[] = "PCX file has unknown encoding scheme";
constexpr char kMoreThan4Planes[] = "Can't handle image with more than 4 planes";
constexpr char kBitsWithPlanes[] = "Can't handle bits per pixel image with planes.";
constexpr char kThreeBitPlanes[] = "Can't handle 3 planes of 1 bit per pixel";
constexpr char kCorrupted[] = "corrupted PCX";
constexpr char kRepeatSpansEnd[] = "repeat count spans end of image";
constexpr char kBadColorMap[] = "bad color map signature";
constexpr char kPlanesToIndicesPlanes[] = "Can't handle more than 4 planes";
constexpr char kPlanesToIndicesBits[] = "Can't handle more than 1 bit per pixel";
constexpr char kUnpackPlanes[] = "Can't handle packed pixels with more than 1 plane.";

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kManufacturer = 0x0A;
constexpr uint8_t kRunLengthEncoding = 1;
constexpr uint8_t kRunFlags = 0xC0;
constexpr int kColorMapSignature = 0x0C;
constexpr size_t kHeaderPaletteOffset = 16;
constexpr int kHeaderPaletteEntries = 16;

// The picture's bit count for a layout, or the text that refuses it. Three planes of 1 bit
// would be a 24-bit picture whose pixels are never filled, so that layout is refused too.
int BitCountFor(int bitsPerPixel, int planes, const char*& refusal) {
    refusal = nullptr;
    if (bitsPerPixel == 1) {
        switch (planes) {
            case 1:
            case 2:
                return 1;
            case 3:
                refusal = kThreeBitPlanes;
                return 0;
            case 4:
                return 4;
            default:
                refusal = planes > 4 ? kMoreThan4Planes : kBitsWithPlanes;
                return 0;
        }
    }
    if (bitsPerPixel == 8 && planes == 3) return 24;
    if ((bitsPerPixel == 2 || bitsPerPixel == 4 || bitsPerPixel == 8) && planes == 1) {
        return bitsPerPixel == 8 ? 8 : 4;
    }
    // Three planes of 2 or 4 bits cannot be turned into indices.
    refusal = (planes == 3 && bitsPerPixel > 1 && bitsPerPixel < 8) ? kPlanesToIndicesBits
                                                                    : kBitsWithPlanes;
    return 0;
}

}  // namespace

void PcxImage::DecodeImage(ImageStream& stream) {
    uint8_t h[kHeaderSize];
    if (stream.Read(h, 1, kHeaderSize) != kHeaderSize) Fail(kCantRead);
    if (h[0] != kManufacturer) Fail(kNotPcx);
    if (h[2] != kRunLengthEncoding) Fail(kUnknownEncoding);
    const int bitsPerPixel = h[3];
    const int planes = h[65];
    const int64_t bytesPerLine = le::Get16(h + 66);
    const int64_t width = int64_t{le::Get16(h + 8)} - le::Get16(h + 4) + 1;
    const int64_t height = int64_t{le::Get16(h + 10)} - le::Get16(h + 6) + 1;
    const char* refusal = nullptr;
    const int bitCount = BitCountFor(bitsPerPixel, planes, refusal);
    if (refusal) Fail(refusal);
    // Rows of no bytes, or a picture of no pixels, hold nothing to show.
    if (width < 1 || height < 1 || bytesPerLine == 0) Fail(kCorrupted);
    CreateImage(width, height, bitCount);

    // Rows are decoded one at a time; a run may go on from one row into the next.
    const int64_t rowBytes = bytesPerLine * planes;
    int64_t expected = rowBytes * height;
    std::vector<uint8_t> data(static_cast<size_t>(rowBytes));
    std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine) * 8);
    StreamByteReader in;
    in.Reset(stream);
    int64_t runLeft = 0;
    uint8_t runValue = 0;
    for (int64_t y = 0; y < height; ++y) {
        int64_t filled = 0;
        while (filled < rowBytes) {
            if (runLeft > 0) {
                const int64_t n = std::min(runLeft, rowBytes - filled);
                std::memset(&data[static_cast<size_t>(filled)], runValue, static_cast<size_t>(n));
                filled += n;
                runLeft -= n;
                continue;
            }
            const int code = in.GetByte();
            if (code < 0) Fail(kCorrupted);
            if ((code & kRunFlags) == kRunFlags) {
                const int value = in.GetByte();
                if (value < 0) Fail(kCorrupted);
                runLeft = code & ~kRunFlags;
                if (runLeft > expected) Fail(kRepeatSpansEnd);
                expected -= runLeft;
                runValue = static_cast<uint8_t>(value);
            } else {
                data[static_cast<size_t>(filled++)] = static_cast<uint8_t>(code);
                --expected;
            }
        }

        // Columns beyond what a row holds stay black.
        const auto dibRow = static_cast<int32_t>(height - 1 - y);
        if (bitCount == 24) {
            uint8_t* row = GetRow(dibRow);
            const int64_t columns = std::min(width, bytesPerLine);
            for (int64_t x = 0; x < columns; ++x) {
                row[3 * x] = data[static_cast<size_t>(2 * bytesPerLine + x)];
                row[3 * x + 1] = data[static_cast<size_t>(bytesPerLine + x)];
                row[3 * x + 2] = data[static_cast<size_t>(x)];
            }
            continue;
        }
        int64_t indices = 0;
        if (planes == 1) {
            UnpackPixels(line.data(), data.data(), bytesPerLine, planes, bitsPerPixel);
            indices = bytesPerLine * 8 / bitsPerPixel;
        } else {
            PlanesToIndices(line.data(), data.data(), bytesPerLine, planes, bitsPerPixel);
            indices = bytesPerLine * 8;
        }
        const int64_t columns = std::min(width, indices);
        for (int64_t x = 0; x < columns; ++x) {
            SetPixelIndex(x, dibRow, line[static_cast<size_t>(x)]);
        }
    }

    SetPaletteTriples(h + kHeaderPaletteOffset, kHeaderPaletteEntries);
    if (bitCount == 8) {
        if (in.GetByte() != kColorMapSignature) Fail(kBadColorMap);
        uint8_t palette[3 * 256];
        if (in.Read(palette, sizeof palette) != sizeof palette) Fail(kCorrupted);
        SetPaletteTriples(palette, 256);
    } else if (bitsPerPixel == 1 && planes == 1) {
        SetPaletteColor(0, 0, 0, 0);
        SetPaletteColor(1, 255, 255, 255);
    }
}

void PcxImage::UnpackPixels(uint8_t* line, const uint8_t* source, int64_t bytesPerLine, int planes,
                            int bitsPerPixel) {
    if (planes > 1) Fail(kUnpackPlanes);
    uint8_t* to = line;
    for (int64_t i = 0; i < bytesPerLine; ++i) {
        const uint8_t b = source[i];
        switch (bitsPerPixel) {
            case 8:
                *to++ = b;
                break;
            case 4:
                *to++ = static_cast<uint8_t>(b >> 4);
                *to++ = b & 0x0F;
                break;
            case 2:
                for (int shift = 6; shift >= 0; shift -= 2) *to++ = (b >> shift) & 0x03;
                break;
            case 1:
                for (int shift = 7; shift >= 0; --shift) *to++ = (b >> shift) & 0x01;
                break;
            default:
                break;
        }
    }
}

void PcxImage::PlanesToIndices(uint8_t* line, const uint8_t* source, int64_t bytesPerLine,
                               int planes, int bitsPerPixel) {
    if (planes > 4) Fail(kPlanesToIndicesPlanes);
    if (bitsPerPixel > 1) Fail(kPlanesToIndicesBits);
    std::memset(line, 0, static_cast<size_t>(bytesPerLine) * 8);
    for (int p = 0; p < planes; ++p) {
        const uint8_t* plane = source + p * bytesPerLine;
        for (int64_t i = 0; i < bytesPerLine * 8; ++i) {
            if (plane[i >> 3] & (0x80 >> (i & 7))) line[i] |= static_cast<uint8_t>(1 << p);
        }
    }
}
