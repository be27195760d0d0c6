// The GIF file structure: header, colour tables, extensions, image blocks and frames. The
// LZW data of an image is in GifLzwDecode.cpp and GifLzwEncode.cpp.
#include "pictures/codecs/GifImage.h"

#include <algorithm>
#include <cstring>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/ImageStream.h"
#include "pictures/codecs/PixelIndex.h"
#include "platform/LittleEndian.h"

namespace {

constexpr char kCantOpenForWriting[] = "Can't open GIF for writing";
constexpr char kMoreThan8Bits[] = "GIF Images must be 8 bit or less";
constexpr char kWriteError[] = "Write Error in GIF file";
// A file whose wanted frame holds no picture (an empty image, or decoding stopped before it).
constexpr char kNoPicture[] = "No picture in GIF file";

constexpr uint8_t kSignature[4] = {'G', 'I', 'F', '8'};
constexpr size_t kScreenBytes = 13;  // header and logical screen descriptor
constexpr size_t kDescriptorBytes = 9;

constexpr int kExtensionIntroducer = 0x21;
constexpr int kImageSeparator = 0x2C;
constexpr int kTrailer = 0x3B;
constexpr int kControlLabel = 0xF9;
constexpr int kCommentLabel = 0xFE;
constexpr int kApplicationLabel = 0xFF;
constexpr int kControlBlockSize = 4;
constexpr int kApplicationIdSize = 11;
constexpr int kLoopBlockSize = 3;
constexpr int kDisposalLeaveInPlace = 1;
constexpr uint32_t kLargestSide = 0xFFFF;

constexpr uint8_t kColorTableFlag = 0x80;
constexpr uint8_t kInterlacedFlag = 0x40;

int ReadByte(ImageStream& stream) {
    uint8_t b = 0;
    return stream.Read(&b, 1, 1) == 1 ? b : -1;
}

// Skips sub-blocks up to the zero-size one that ends them, or to the end of the stream.
void SkipSubBlocks(ImageStream& stream) {
    for (int size = ReadByte(stream); size > 0; size = ReadByte(stream)) {
        if (stream.Seek(size, 1) != 0) return;
    }
}

// A colour table of 2^(n+1) entries after a descriptor whose packed byte has the flag; a
// table cut by the end of the file keeps black entries.
void ReadColorTable(ImageStream& stream, uint8_t packed, uint8_t* rgb, int& entries) {
    entries = 2 << (packed & 7);
    std::memset(rgb, 0, 3 * 256);
    stream.Read(rgb, 3, static_cast<size_t>(entries));
}

int BitCountForTable(int entries) {
    if (entries == 2) return 1;
    if (entries >= 3 && entries <= 16) return 4;
    return 8;
}

}  // namespace

void GifImage::DecodeImage(ImageStream& stream) {
    uint8_t screen[kScreenBytes];
    if (stream.Read(screen, 1, kScreenBytes) != kScreenBytes ||
        std::memcmp(screen, kSignature, sizeof kSignature) != 0) {
        Fail(nullptr);
    }
    const uint8_t packed = screen[10];
    if (packed & kColorTableFlag) ReadColorTable(stream, packed, global_.rgb, global_.entries);

    int64_t work = 0;
    info_.frameCount = CountFrames(stream, work);
    if (info_.frameWanted < 0 || info_.frameWanted >= info_.frameCount) Fail(nullptr);
    // Refused before any frame is decoded, however little the file is.
    if (work > ImageLimits::kMaxAnimationPixels) Fail(kTextImageTooLarge);

    int32_t frame = 0;
    for (;;) {
        const int introducer = ReadByte(stream);
        if (introducer < 0 || introducer == kTrailer) break;
        if (introducer == kExtensionIntroducer) {
            if (!ReadExtension(stream)) break;
        } else if (introducer == kImageSeparator) {
            if (!DecodeFrame(stream, frame) || frame == info_.frameWanted) break;
            ++frame;
        }
    }
    // A file may end early or stop at a broken extension: what was decoded stands, but an
    // empty result is no picture.
    if (IsEmpty()) Fail(kNoPicture);
}

int32_t GifImage::CountFrames(ImageStream& stream, int64_t& work) {
    const int64_t start = stream.Tell();
    int32_t count = 0;
    work = 0;
    bool reached = true;   // decoding comes this far: no broken extension stops it before
    bool picture = false;  // a picture stands before the frame, to compose it over
    for (;;) {
        const int introducer = ReadByte(stream);
        if (introducer < 0 || introducer == kTrailer) break;
        if (introducer == kExtensionIntroducer) {
            // Read here too, so the control fields hold the last extension's values.
            if (!ReadExtension(stream)) reached = false;
        } else if (introducer == kImageSeparator) {
            uint8_t descriptor[kDescriptorBytes];
            if (stream.Read(descriptor, 1, kDescriptorBytes) != kDescriptorBytes) {
                ++count;
                break;
            }
            if (reached && count <= info_.frameWanted) {
                // A frame's own pixels, and as many again when it is composed over the
                // picture before it.
                const int64_t pixels =
                    int64_t{le::Get16(descriptor + 4)} * le::Get16(descriptor + 6);
                const bool compose = count > 0 && disposal_ == kDisposalLeaveInPlace && picture;
                work += compose ? 2 * pixels : pixels;
                picture = compose || pixels > 0;
            }
            ++count;
            if (descriptor[8] & kColorTableFlag) {
                if (stream.Seek(3 * (2 << (descriptor[8] & 7)), 1) != 0) break;
            }
            // The image data is not decoded here: its end is found by its sub-blocks, exactly
            // where decoding leaves the stream.
            if (ReadByte(stream) < 0) break;
            SkipSubBlocks(stream);
        }
    }
    stream.Seek(start, 0);
    return count;
}

bool GifImage::ReadExtension(ImageStream& stream) {
    const int label = ReadByte(stream);
    if (label < 0) return false;
    switch (label) {
        case kControlLabel: {
            const int size = ReadByte(stream);
            uint8_t record[kControlBlockSize];
            if (stream.Read(record, 1, sizeof record) != sizeof record ||
                size != kControlBlockSize) {
                return false;
            }
            std::memcpy(control_, record, sizeof control_);
            // The record speaks for the image that follows it: without its transparency flag
            // that image has no transparent index.
            info_.transparentIndex = (record[0] & 1) ? record[3] : -1;
            info_.frameDelay = le::Get16(record + 1);
            disposal_ = (record[0] >> 2) & 7;
            break;
        }
        case kCommentLabel: {
            const int size = ReadByte(stream);
            const size_t got = size > 0 ? stream.Read(comment_, 1, static_cast<size_t>(size)) : 0;
            comment_[got] = '\0';
            if (size == 0) return true;  // that was the terminator
            break;
        }
        case kApplicationLabel: {
            if (ReadByte(stream) != kApplicationIdSize) return false;
            uint8_t id[kApplicationIdSize];
            stream.Read(id, 1, sizeof id);
            const int size = ReadByte(stream);
            if (size <= 0) return true;  // no data, or the stream ended
            if (size == kLoopBlockSize) {
                uint8_t loop[kLoopBlockSize] = {};
                stream.Read(loop, 1, sizeof loop);
                loopCount_ = static_cast<uint16_t>(loop[1] + loop[2] * 256);
            } else {
                // Another application's data (XMP, a colour profile) is skipped, not refused.
                stream.Seek(size, 1);
            }
            break;
        }
        default:
            break;
    }
    SkipSubBlocks(stream);
    return true;
}

bool GifImage::DecodeFrame(ImageStream& stream, int32_t frame) {
    uint8_t descriptor[kDescriptorBytes];
    if (stream.Read(descriptor, 1, kDescriptorBytes) != kDescriptorBytes) return false;
    const int64_t left = le::Get16(descriptor);
    const int64_t top = le::Get16(descriptor + 2);
    const int64_t width = le::Get16(descriptor + 4);
    const int64_t height = le::Get16(descriptor + 6);
    const uint8_t packed = descriptor[8];
    // A local table serves only its own image; the others use the global one.
    const ColorTable* table = &global_;
    if (packed & kColorTableFlag) {
        ReadColorTable(stream, packed, local_.rgb, local_.entries);
        table = &local_;
    }

    if (frame == 0) firstTransparent_ = info_.transparentIndex;
    const bool compose = frame > 0 && disposal_ == kDisposalLeaveInPlace && !IsEmpty();
    // The picture so far is set aside (not copied) while the frame is decoded in its place.
    DibImage base(kImageGif);
    if (compose) {
        const DibImageInfo info = info_;
        base.TakeOver(*this);
        info_ = info;
    }

    writer_ = LineWriter{};
    writer_.interlaced = (packed & kInterlacedFlag) != 0;
    writer_.height = height;
    if (width > 0 && height > 0) {
        CreateImage(width, height, BitCountForTable(table->entries));
        BuildPalette(*table);
    } else {
        // An image without pixels leaves nothing to show; its data is only skipped.
        Create(0, 0, 8, kImageGif);
        writer_.done = true;
    }
    reader_.Reset(stream);
    DecodeLzw(width);
    FinishImageData();

    if (compose) {
        // A frame without pixels leaves the picture before it as it is.
        if (!IsEmpty()) Overlay(base, *this, left, top);
        base.SetTransparentIndex(firstTransparent_);
        TakeOver(base);
    }
    return true;
}

void GifImage::BuildPalette(const ColorTable& table) {
    if (table.entries == 0) return;  // no table at all: the palette stays black
    RGBQUAD palette[256];
    const bool transparent = info_.transparentIndex >= 0;
    bool white = false;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* rgb = table.rgb + 3 * i;
        // Entries after a smaller table are white when a transparent index is set.
        palette[i] =
            i < table.entries ? MakeRgbQuad(rgb[0], rgb[1], rgb[2]) : MakeRgbQuad(255, 255, 255);
        white = white || (palette[i].rgbRed == 255 && palette[i].rgbGreen == 255 &&
                          palette[i].rgbBlue == 255);
    }
    if (transparent && !white) palette[255] = MakeRgbQuad(255, 255, 255);
    SetPalette(palette, transparent ? 256 : static_cast<uint32_t>(table.entries));
}

void GifImage::Overlay(DibImage& base, const DibImage& frame, int64_t left, int64_t top) {
    const int64_t baseHeight = base.GetHeight();
    const int64_t frameHeight = frame.GetHeight();
    const int64_t right = std::min<int64_t>(frame.GetWidth(), base.GetWidth() - left);
    const int64_t bottom = std::min(frameHeight, baseHeight - top);
    const int32_t transparent = frame.GetTransparentIndex();
    const int frameBits = frame.GetBitCount();
    const int baseBits = base.GetBitCount();
    // Row by row: a large frame goes through many pixels.
    for (int64_t fy = 0; fy < bottom; ++fy) {
        const uint8_t* from = frame.GetRow(static_cast<int32_t>(frameHeight - 1 - fy));
        uint8_t* to = base.GetRow(static_cast<int32_t>(baseHeight - 1 - (top + fy)));
        for (int64_t fx = 0; fx < right; ++fx) {
            const uint8_t index = PixelIndex::Get(from, fx, frameBits);
            if (index != transparent) PixelIndex::Set(to, left + fx, index, baseBits);
        }
    }
}

void GifImage::EncodeImage(ImageStream& stream) {
    if (stream.GetKind() == ImageStream::kFile && !stream.HasHandle()) Fail(kCantOpenForWriting);
    if (GetBitCount() > 8) Fail(kMoreThan8Bits);
    // Sizes are stored in 16 bits.
    if (static_cast<uint32_t>(GetWidth()) > kLargestSide ||
        static_cast<uint32_t>(GetHeight()) > kLargestSide) {
        Fail(kTextImageTooLarge);
    }
    out_ = &stream;
    writeFailed_ = false;
    WriteHeader();
    WriteControlExtension();
    WriteImage();
    const uint8_t trailer = kTrailer;
    Put(&trailer, 1);
    if (writeFailed_ || stream.Flush() != 0 || stream.Error() != 0) Fail(kWriteError);
}

void GifImage::Put(const void* bytes, size_t count) {
    if (out_->Write(bytes, 1, count) != count) writeFailed_ = true;
}

void GifImage::WriteHeader() {
    const int bitCount = GetBitCount();
    uint8_t header[kScreenBytes] = {'G', 'I', 'F', '8', '9', 'a'};
    le::Put16(header + 6, static_cast<uint16_t>(GetWidth()));
    le::Put16(header + 8, static_cast<uint16_t>(GetHeight()));
    // Global table of 2^bitCount entries. The colour resolution field (bits 4 to 6) comes to 6
    // for 4- and 8-bit pictures and 0 for 1-bit ones, not the table's size; readers take it as
    // a hint at most, and files saved so far carry these values.
    header[10] = static_cast<uint8_t>(kColorTableFlag | (bitCount - 1) | ((bitCount + 7) << 5));
    Put(header, sizeof header);
    uint8_t table[3 * 256];
    const uint32_t entries = GetPaletteEntries();
    for (uint32_t i = 0; i < entries; ++i) {
        const RGBQUAD c = GetPaletteColor(i);
        table[3 * i] = c.rgbRed;
        table[3 * i + 1] = c.rgbGreen;
        table[3 * i + 2] = c.rgbBlue;
    }
    Put(table, 3 * entries);
}

void GifImage::WriteControlExtension() {
    const int32_t transparent = info_.transparentIndex;
    uint8_t block[8] = {kExtensionIntroducer, kControlLabel, kControlBlockSize};
    block[3] = static_cast<uint8_t>((disposal_ << 2) | (transparent != -1 ? 1 : 0));
    le::Put16(block + 4, static_cast<uint16_t>(info_.frameDelay));
    block[6] = static_cast<uint8_t>(transparent);
    block[7] = 0;
    Put(block, sizeof block);
}

void GifImage::WriteImage() {
    uint8_t descriptor[1 + kDescriptorBytes + 1] = {kImageSeparator};
    le::Put16(descriptor + 1, static_cast<uint16_t>(info_.frameX));
    le::Put16(descriptor + 3, static_cast<uint16_t>(info_.frameY));
    le::Put16(descriptor + 5, static_cast<uint16_t>(GetWidth()));
    le::Put16(descriptor + 7, static_cast<uint16_t>(GetHeight()));
    descriptor[9] = 0;  // no local table, not interlaced
    // LZW needs at least two bits of pixel values.
    const int minimumCodeSize = std::max(GetBitCount(), 2);
    descriptor[10] = static_cast<uint8_t>(minimumCodeSize);
    Put(descriptor, sizeof descriptor);
    CompressLzw(minimumCodeSize + 1);
    const uint8_t terminator = 0;
    Put(&terminator, 1);
}
