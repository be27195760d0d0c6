// The GIF file structure: header, colour tables, extensions, image blocks and frames. The
// LZW data of an image is in GifLzwDecode.cpp and GifLzwEncode.cpp.
#include "pictures/codecs/GifImage.h"

#include <algorithm>
#include <cstring>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/ImageReader.h"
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

// Skips sub-blocks up to the zero-size one that ends them, or to the end of the stream.
void SkipSubBlocks(ImageReader& in) {
    for (int size = in.GetByte(); size > 0; size = in.GetByte()) {
        if (!in.Skip(size)) return;
    }
}

// A colour table of 2^(n+1) entries after a descriptor whose packed byte has the flag; a
// table cut by the end of the file keeps black entries.
void ReadColorTable(ImageReader& in, uint8_t packed, uint8_t* rgb, int& entries) {
    entries = 2 << (packed & 7);
    std::memset(rgb, 0, 3 * 256);
    in.ReadSome(rgb, 3 * static_cast<size_t>(entries));
}

struct ImageDescriptor {
    int64_t left = 0;
    int64_t top = 0;
    int64_t width = 0;
    int64_t height = 0;
    uint8_t packed = 0;
};

// The 9 bytes after an image separator; false when the file ends inside them.
bool ReadDescriptor(ImageReader& in, ImageDescriptor& d) {
    d.left = in.U16();
    d.top = in.U16();
    d.width = in.U16();
    d.height = in.U16();
    d.packed = in.U8();
    return in.Ok();
}

int BitCountForTable(int entries) {
    if (entries == 2) return 1;
    if (entries >= 3 && entries <= 16) return 4;
    return 8;
}

}  // namespace

void GifImage::DecodeImage(ImageStream& stream) {
    {
        ImageReader in(stream);
        uint8_t signature[6];
        in.ReadBytes(signature, sizeof signature);
        in.U16();  // screen width and height
        in.U16();
        const uint8_t packed = in.U8();
        in.U8();  // background index and aspect ratio
        in.U8();
        if (!in.Ok() || std::memcmp(signature, kSignature, sizeof kSignature) != 0) Fail(nullptr);
        if (packed & kColorTableFlag) ReadColorTable(in, packed, global_.rgb, global_.entries);
    }

    int64_t work = 0;
    info_.frameCount = CountFrames(stream, work);
    if (info_.frameWanted < 0 || info_.frameWanted >= info_.frameCount) Fail(nullptr);
    // Refused before any frame is decoded, however little the file is.
    if (work > ImageLimits::kMaxAnimationPixels) Fail(kTextImageTooLarge);

    ImageReader in(stream);
    in_ = &in;
    int32_t frame = 0;
    for (;;) {
        const int introducer = in.GetByte();
        if (introducer < 0 || introducer == kTrailer) break;
        if (introducer == kExtensionIntroducer) {
            if (!ReadExtension(in)) break;
        } else if (introducer == kImageSeparator) {
            if (!DecodeFrame(in, frame) || frame == info_.frameWanted) break;
            ++frame;
        }
    }
    in_ = nullptr;
    // A file may end early or stop at a broken extension: what was decoded stands, but an
    // empty result is no picture.
    if (IsEmpty()) Fail(kNoPicture);
}

int32_t GifImage::CountFrames(ImageStream& stream, int64_t& work) {
    // A reader of its own, so that a file that ends inside a descriptor fails only the count.
    ImageReader in(stream);
    const int64_t start = in.Tell();
    int32_t count = 0;
    work = 0;
    bool reached = true;   // decoding comes this far: no broken extension stops it before
    bool picture = false;  // a picture stands before the frame, to compose it over
    for (;;) {
        const int introducer = in.GetByte();
        if (introducer < 0 || introducer == kTrailer) break;
        if (introducer == kExtensionIntroducer) {
            // Read here too, so the control fields hold the last extension's values.
            if (!ReadExtension(in)) reached = false;
        } else if (introducer == kImageSeparator) {
            ImageDescriptor d;
            if (!ReadDescriptor(in, d)) {
                ++count;
                break;
            }
            if (reached && count <= info_.frameWanted) {
                // A frame's own pixels, and as many again when it is composed over the
                // picture before it.
                const int64_t pixels = d.width * d.height;
                const bool compose = count > 0 && disposal_ == kDisposalLeaveInPlace && picture;
                work += compose ? 2 * pixels : pixels;
                picture = compose || pixels > 0;
            }
            ++count;
            if ((d.packed & kColorTableFlag) && !in.Skip(3 * (2 << (d.packed & 7)))) break;
            // The image data is not decoded here: its end is found by its sub-blocks, exactly
            // where decoding leaves the stream.
            if (in.GetByte() < 0) break;
            SkipSubBlocks(in);
        }
    }
    in.Seek(start);
    return count;
}

bool GifImage::ReadExtension(ImageReader& in) {
    const int label = in.GetByte();
    if (label < 0) return false;
    switch (label) {
        case kControlLabel: {
            const int size = in.GetByte();
            uint8_t record[kControlBlockSize];
            if (in.ReadSome(record, sizeof record) != sizeof record || size != kControlBlockSize) {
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
            const int size = in.GetByte();
            const size_t got = size > 0 ? in.ReadSome(comment_, static_cast<size_t>(size)) : 0;
            comment_[got] = '\0';
            if (size == 0) return true;  // that was the terminator
            break;
        }
        case kApplicationLabel: {
            if (in.GetByte() != kApplicationIdSize) return false;
            uint8_t id[kApplicationIdSize];
            in.ReadSome(id, sizeof id);
            const int size = in.GetByte();
            if (size <= 0) return true;  // no data, or the stream ended
            if (size == kLoopBlockSize) {
                uint8_t loop[kLoopBlockSize] = {};
                in.ReadSome(loop, sizeof loop);
                loopCount_ = static_cast<uint16_t>(loop[1] + loop[2] * 256);
            } else {
                // Another application's data (XMP, a colour profile) is skipped, not refused.
                in.Skip(size);
            }
            break;
        }
        default:
            break;
    }
    SkipSubBlocks(in);
    return true;
}

bool GifImage::DecodeFrame(ImageReader& in, int32_t frame) {
    ImageDescriptor d;
    if (!ReadDescriptor(in, d)) return false;
    const int64_t width = d.width;
    const int64_t height = d.height;
    // A local table serves only its own image; the others use the global one.
    const ColorTable* table = &global_;
    if (d.packed & kColorTableFlag) {
        ReadColorTable(in, d.packed, local_.rgb, local_.entries);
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
    writer_.interlaced = (d.packed & kInterlacedFlag) != 0;
    writer_.height = height;
    if (width > 0 && height > 0) {
        CreateImage(width, height, BitCountForTable(table->entries));
        BuildPalette(*table);
    } else {
        // An image without pixels leaves nothing to show; its data is only skipped.
        Create(0, 0, 8, kImageGif);
        writer_.done = true;
    }
    DecodeLzw(width);
    FinishImageData();

    if (compose) {
        // A frame without pixels leaves the picture before it as it is.
        if (!IsEmpty()) Overlay(base, *this, d.left, d.top);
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
