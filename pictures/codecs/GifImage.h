#pragma once

#include <cstddef>
#include <cstdint>

#include "pictures/codecs/ImageCodec.h"
#include "pictures/codecs/ImageReader.h"

// GIF files with an LZW decoder and encoder of their own. Reads single pictures and animations
// (any frame; a frame whose disposal is "leave in place" is composed over the picture before
// it) and writes single pictures of up to 8 bits.
class GifImage : public ImageCodec {
public:
    GifImage() : ImageCodec(kImageGif) {}

    // LZW codes are at most 12 bits wide.
    static constexpr int kLzwTableSize = 4096;
    // The encoder's hash table: a prime a little above the code space.
    static constexpr int kHashSize = 5003;

protected:
    void DecodeImage(ImageStream& stream) override;
    void EncodeImage(ImageStream& stream) override;

private:
    struct ColorTable {
        uint8_t rgb[3 * 256] = {};
        int entries = 0;  // 0: none
    };

    // Where decoded lines go: picture rows from the top, in the four passes of an interlaced
    // picture or one after the other.
    struct LineWriter {
        bool interlaced = false;
        int64_t row = 0;  // picture row, 0 the top one
        int64_t step = 8;
        int64_t height = 0;
        int pass = 0;
        bool done = false;  // every row has been written
    };

    struct LzwDecoder {
        int codeSize = 0;
        int topSlot = 0;
        int clearCode = 0;
        int endCode = 0;
        int firstFree = 0;
        int nextFree = 0;
        uint32_t bits = 0;  // bits not yet taken, least significant first
        int bitCount = 0;
        int blockLeft = 0;        // bytes left in the current sub-block
        bool dataEnded = false;   // a zero-size sub-block or the end of the stream was met
        bool terminated = false;  // the zero-size sub-block that ends the data was read
        uint8_t stack[kLzwTableSize] = {};
        uint8_t suffix[kLzwTableSize] = {};
        uint16_t prefix[kLzwTableSize] = {};
    };

    struct LzwEncoder {
        // Pixel cursor: column and DIB row of the next pixel, pixels still to come.
        int64_t x = 0;
        int64_t y = 0;
        int64_t left = 0;
        const uint8_t* row = nullptr;  // DIB row y
        uint32_t accumulator = 0;
        int accumulatorBits = 0;
        int32_t hash[kHashSize] = {};
        uint16_t codes[kHashSize] = {};
        int width = 0;  // bits per code now
        int maxCode = 0;
        int nextFree = 0;
        bool clearFlag = false;
        int initialBits = 0;
        int clearCode = 0;
        int endCode = 0;
        uint8_t packet[256] = {};
        int packetCount = 0;
    };

    // --- Decoding.
    // Reads one extension after its introducer; false stops decoding.
    bool ReadExtension(ImageReader& in);
    // The images in the file from the stream's position, and the pixels that decoding up to
    // the wanted one goes through; the stream is put back.
    int32_t CountFrames(ImageStream& stream, int64_t& work);
    // Decodes the image whose descriptor follows; false when the file ends inside the
    // descriptor.
    bool DecodeFrame(ImageReader& in, int32_t frame);
    int GetByte() { return in_->GetByte(); }
    int GetNextCode();
    void DecodeLzw(int64_t lineWidth);
    void OutLine(const uint8_t* line, int64_t count);
    // Skips what is left of the image's data up to its terminator.
    void FinishImageData();
    // The frame's pixels over the base picture at (left, top) from the top-left corner, except
    // those of the frame's transparent index.
    static void Overlay(DibImage& base, const DibImage& frame, int64_t left, int64_t top);
    void BuildPalette(const ColorTable& table);

    // --- Encoding.
    void WriteHeader();
    void WriteControlExtension();
    void WriteImage();
    void CompressLzw(int initialBits);
    void Output(int code);
    void CharOut(uint8_t c);
    void FlushChar();
    int NextPixel();
    void Put(const void* bytes, size_t count);

    // Graphic control record as stored: flags, delay (little-endian), transparent index.
    uint8_t control_[4] = {};
    int disposal_ = 0;
    uint16_t loopCount_ = 0;
    char comment_[256] = {};

    ColorTable global_;
    ColorTable local_;
    int32_t firstTransparent_ = -1;

    LineWriter writer_;
    ImageReader* in_ = nullptr;  // the file being decoded
    LzwDecoder lzw_;

    LzwEncoder encoder_;
    ImageStream* out_ = nullptr;
    bool writeFailed_ = false;
};
