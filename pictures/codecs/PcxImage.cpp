/*
 * Decodes run-length PCX data into a picture, one row at a time. DecodeImage checks the header,
 * lets BitCountFor choose the picture's depth, then has DecodeRow expand each row's planes and
 * StoreRow turn them into pixels. A single ImageReader passes through all the stages, so the order
 * of the calls is the order of the file: header, rows, then the 256-colour table. The Run carries
 * an unfinished run into the next row and counts the bytes still due for the whole picture.
 */
#include "pictures/codecs/PcxImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pictures/codecs/ImageReader.h"
#include "pictures/codecs/ImageStream.h"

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
// The header's fields up to the bytes per line; the rest of its 128 bytes is not used.
constexpr size_t kHeaderUsedBytes = 68;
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
        // Pixels of 2 bits go into a 4-bit picture, where their values 0 to 3 fit.
        return bitsPerPixel == 8 ? 8 : 4;
    }
    // Three planes of 2 or 4 bits cannot be turned into indices.
    refusal = (planes == 3 && bitsPerPixel > 1 && bitsPerPixel < 8) ? kPlanesToIndicesBits
                                                                    : kBitsWithPlanes;
    return 0;
}

}  // namespace

PcxImage::Header PcxImage::ReadHeader(ImageReader& in) {
    Header h;
    // The fields are read in file order without a test after each one; a short read gives zeros
    // and is caught once, below.
    h.manufacturer = in.U8();
    in.U8();  // version
    h.encoding = in.U8();
    h.bitsPerPixel = in.U8();
    const uint16_t xMin = in.U16();
    const uint16_t yMin = in.U16();
    const uint16_t xMax = in.U16();
    const uint16_t yMax = in.U16();
    // Both edges belong to the picture: 0 to 639 is 640 wide. In 64 bits a right edge left of the
    // left one gives zero or less instead of wrapping, and DecodeImage refuses it.
    h.width = int64_t{xMax} - xMin + 1;
    h.height = int64_t{yMax} - yMin + 1;
    in.U16();  // dots per inch, across and down
    in.U16();
    in.ReadBytes(h.palette, sizeof h.palette);
    in.U8();  // reserved
    h.planes = in.U8();
    h.bytesPerLine = in.U16();
    // These 60 bytes are read so that the reader stands at the first byte of run-length data.
    // ReadBytes, unlike Skip, marks a short header as a failure.
    uint8_t rest[kHeaderSize - kHeaderUsedBytes];
    in.ReadBytes(rest, sizeof rest);
    // Tested first, so that a file cut short is reported as unreadable and not as another format.
    if (!in.Ok()) Fail(kCantRead);
    if (h.manufacturer != kManufacturer) Fail(kNotPcx);
    if (h.encoding != kRunLengthEncoding) Fail(kUnknownEncoding);
    return h;
}

void PcxImage::DecodeImage(ImageStream& stream) {
    ImageReader in(stream);
    const Header h = ReadHeader(in);
    const char* refusal = nullptr;
    const int bitCount = BitCountFor(h.bitsPerPixel, h.planes, refusal);
    if (refusal) Fail(refusal);
    // Rows of no bytes, or a picture of no pixels, hold nothing to show.
    if (h.width < 1 || h.height < 1 || h.bytesPerLine == 0) Fail(kCorrupted);
    CreateImage(h.width, h.height, bitCount);

    // Rows are decoded one at a time; a run may go on from one row into the next.
    const int64_t rowBytes = h.bytesPerLine * h.planes;
    Run run;
    // The bytes due for all rows together, padding included: 3 planes of 640 bytes and 480 rows
    // make 921600.
    run.expected = rowBytes * h.height;
    std::vector<uint8_t> data(static_cast<size_t>(rowBytes));
    // Room for the widest expansion, 8 indices from each byte at 1 bit per pixel.
    std::vector<uint8_t> line(static_cast<size_t>(h.bytesPerLine) * 8);
    for (int64_t y = 0; y < h.height; ++y) {
        DecodeRow(in, run, data.data(), rowBytes);
        StoreRow(h, data.data(), line.data(), static_cast<int32_t>(h.height - 1 - y));
    }
    ReadPalette(in, h);
}

void PcxImage::DecodeRow(ImageReader& in, Run& run, uint8_t* data, int64_t rowBytes) {
    int64_t filled = 0;
    while (filled < rowBytes) {
        // What is left of a run is used up before any new code is read. A run of 25 with 10 bytes
        // missing in this row fills those 10 and leaves 15 for the next row.
        if (run.left > 0) {
            const int64_t n = std::min(run.left, rowBytes - filled);
            std::memset(data + filled, run.value, static_cast<size_t>(n));
            filled += n;
            run.left -= n;
            continue;
        }
        const int code = in.GetByte();
        if (code < 0) Fail(kCorrupted);
        // Both top bits mark a run, so a single byte of 0xC0 or more has to be stored as a run of
        // one: 0xC1, then the value.
        if ((code & kRunFlags) == kRunFlags) {
            const int value = in.GetByte();
            if (value < 0) Fail(kCorrupted);
            // The low six bits are the length: 0xC5 gives 5. 0xC0 gives 0, which takes its value
            // byte and stores nothing.
            run.left = code & ~kRunFlags;
            // A run is charged in full when it is read, so one that reaches past the last row is
            // refused before any of it is stored.
            if (run.left > run.expected) Fail(kRepeatSpansEnd);
            run.expected -= run.left;
            run.value = static_cast<uint8_t>(value);
        } else {
            data[filled++] = static_cast<uint8_t>(code);
            --run.expected;
        }
    }
}

void PcxImage::StoreRow(const Header& h, const uint8_t* data, uint8_t* line, int32_t y) {
    // Columns beyond what a row holds stay black.
    if (GetBitCount() == 24) {
        uint8_t* row = GetRow(y);
        // A line may be padded beyond the width or be shorter than it; the smaller of the two
        // keeps both the planes and the row in bounds.
        const int64_t columns = std::min(h.width, h.bytesPerLine);
        for (int64_t x = 0; x < columns; ++x) {
            // The line holds a full plane each of red, green and blue, while the row wants blue,
            // green, red for each pixel.
            row[3 * x] = data[2 * h.bytesPerLine + x];
            row[3 * x + 1] = data[h.bytesPerLine + x];
            row[3 * x + 2] = data[x];
        }
        return;
    }
    int64_t indices = 0;
    if (h.planes == 1) {
        UnpackPixels(line, data, h.bytesPerLine, h.planes, h.bitsPerPixel);
        // A line of 10 bytes at 2 bits per pixel gives 40 indices.
        indices = h.bytesPerLine * 8 / h.bitsPerPixel;
    } else {
        PlanesToIndices(line, data, h.bytesPerLine, h.planes, h.bitsPerPixel);
        indices = h.bytesPerLine * 8;
    }
    const int64_t columns = std::min(h.width, indices);
    for (int64_t x = 0; x < columns; ++x) SetPixelIndex(x, y, line[x]);
}

void PcxImage::ReadPalette(ImageReader& in, const Header& h) {
    // Set first, because the cases below replace all or part of it.
    SetPaletteTriples(h.palette, kHeaderPaletteEntries);
    if (GetBitCount() == 8) {
        // The marker has to be the very next byte after the rows. At the end of the stream GetByte
        // gives -1, which is refused by the same test.
        if (in.GetByte() != kColorMapSignature) Fail(kBadColorMap);
        uint8_t palette[3 * 256];
        if (!in.ReadBytes(palette, sizeof palette)) Fail(kCorrupted);
        SetPaletteTriples(palette, 256);
    } else if (h.bitsPerPixel == 1 && h.planes == 1) {
        SetPaletteColor(0, 0, 0, 0);
        SetPaletteColor(1, 255, 255, 255);
    }
}

// Writes one index per pixel, the leftmost from the highest bits, and bytesPerLine * 8 /
// bitsPerPixel of them, for which the line must have room.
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
            // 0xA3 gives 10, then 3.
            case 4:
                *to++ = static_cast<uint8_t>(b >> 4);
                *to++ = b & 0x0F;
                break;
            case 2:
                // 0x1B gives 0, 1, 2, 3.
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
    // The bits are added with OR and the line is used again for each row, so the indices of the
    // row before have to be cleared.
    std::memset(line, 0, static_cast<size_t>(bytesPerLine) * 8);
    for (int p = 0; p < planes; ++p) {
        // The planes of a row lie one after another, bytesPerLine apart.
        const uint8_t* plane = source + p * bytesPerLine;
        for (int64_t i = 0; i < bytesPerLine * 8; ++i) {
            // Pixel 10 is in byte 1 under the mask 0x20. Plane p supplies bit p of the index, so a
            // pixel set in planes 0 and 2 gets index 5.
            if (plane[i >> 3] & (0x80 >> (i & 7))) line[i] |= static_cast<uint8_t>(1 << p);
        }
    }
}
