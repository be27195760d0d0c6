#pragma once

#include <cstdint>

#include "pictures/codecs/ImageCodec.h"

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
};
