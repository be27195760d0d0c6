#pragma once

#include <cstdint>
#include <vector>

#include "pictures/codecs/ImageCodec.h"

class ImageReader;

// Truevision TGA files: reads uncompressed and run-length encoded colour-mapped (8-bit),
// true-colour (16-, 24- and 32-bit) and grey (8-bit) pictures; writes uncompressed 8-, 24-
// and 32-bit files.
class TgaImage : public ImageCodec {
public:
    TgaImage() : ImageCodec(kImageTga) {}

    // The 18-byte file header.
    struct Header {
        uint8_t idLength = 0;
        uint8_t colorMapType = 0;
        uint8_t imageType = 0;
        uint16_t colorMapFirst = 0;
        uint16_t colorMapLength = 0;
        uint8_t colorMapEntryBits = 0;
        uint16_t xOrigin = 0;
        uint16_t yOrigin = 0;
        uint16_t width = 0;
        uint16_t height = 0;
        uint8_t pixelDepth = 0;
        uint8_t descriptor = 0;  // bit 4 right to left, bit 5 top to bottom, bits 0-3 alpha bits
    };

protected:
    void DecodeImage(ImageStream& stream) override;
    void EncodeImage(ImageStream& stream) override;

private:
    // Reads count pixels into DIB row y from column x; how many whole pixels came.
    int64_t ReadRawRow(int64_t x, int32_t y, const Header& header, ImageReader& in, int64_t count);
    // Fills DIB row y from run-length packets; a packet that runs past the row goes on in the
    // next one.
    void ReadRleRow(int32_t y, const Header& header, ImageReader& in, int64_t width);
    // One stored pixel of the header's depth at (x, y), with its alpha.
    void StorePixel(int64_t x, int32_t y, const Header& header, const uint8_t* pixel);
    void ReadColorMap(const Header& header, ImageReader& in);

    // The run-length packet still being read.
    struct Packet {
        int64_t left = 0;
        bool repeat = false;
        uint8_t pixel[4] = {};
    };
    Packet packet_;
    std::vector<uint8_t> rowData_;  // stored pixels of 16 and 32 bits before they are unpacked
};
