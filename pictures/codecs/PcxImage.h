#pragma once

#include <cstdint>

#include "pictures/codecs/ImageCodec.h"

class ImageReader;

// ZSoft PCX files (read only): 1 bit in 1, 2 or 4 planes, 2, 4 and 8 bits in one plane, and
// 8-bit red, green and blue planes.
class PcxImage : public ImageCodec {
public:
    PcxImage() : ImageCodec(kImagePcx) {}
    bool CanEncode() const override { return false; }

    // One plane of packed pixels (8, 4, 2 or 1 bits, most significant first) into one index
    // per byte: bytesPerLine * 8 / bitsPerPixel of them.
    static void UnpackPixels(uint8_t* line, const uint8_t* source, int64_t bytesPerLine, int planes,
                             int bitsPerPixel);
    // Up to four planes of 1-bit pixels into indices whose bit p comes from plane p:
    // bytesPerLine * 8 of them.
    static void PlanesToIndices(uint8_t* line, const uint8_t* source, int64_t bytesPerLine,
                                int planes, int bitsPerPixel);

protected:
    void DecodeImage(ImageStream& stream) override;
    void EncodeImage(ImageStream&) override { Fail(kTextUnsupportedOperation); }

private:
    // The 128-byte header's fields that decoding uses.
    struct Header {
        uint8_t manufacturer = 0;
        uint8_t encoding = 0;
        int bitsPerPixel = 0;
        int planes = 0;
        int64_t bytesPerLine = 0;
        int64_t width = 0;
        int64_t height = 0;
        uint8_t palette[48] = {};  // 16 entries of red, green, blue
    };
    // The run-length state, which goes on from one row into the next.
    struct Run {
        int64_t left = 0;
        uint8_t value = 0;
        int64_t expected = 0;  // bytes the picture still takes
    };

    Header ReadHeader(ImageReader& in);
    // One row of all planes into data (rowBytes bytes).
    void DecodeRow(ImageReader& in, Run& run, uint8_t* data, int64_t rowBytes);
    // A decoded row into DIB row y; line holds the row's indices on the way.
    void StoreRow(const Header& h, const uint8_t* data, uint8_t* line, int32_t y);
    void ReadPalette(ImageReader& in, const Header& h);
};
