#pragma once

#include <cstdint>

#include "pictures/codecs/ImageCodec.h"

struct tiff;

// TIFF files through libtiff: reads the wanted page (RGB, CMYK, YCbCr and LogLuv pages and
// unusual layouts through the library's RGBA reader, a band of rows at a time; bilevel, grey
// and palette pages row by row or tile by tile, with their orientation) and writes single-page
// files, compressed by bit depth.
class TiffImage : public ImageCodec {
public:
    TiffImage() : ImageCodec(kImageTiff) {}

    // Writes this picture as the handle's current page; false when the library refuses a field
    // or a row.
    bool EncodePage(tiff* handle);

protected:
    void DecodeImage(ImageStream& stream) override;
    void EncodeImage(ImageStream& stream) override;

private:
    void ReadRgba(tiff* handle, bool alpha, int orientation);
    // One row of the RGBA reader's raster into DIB row y, with its alpha.
    void StoreRgbaRow(const uint32_t* from, int32_t y, bool alpha);
    void SetIndexedPalette(tiff* handle, int bitsPerSample, int photometric);
    void ReadScanlines(tiff* handle, int bitsPerSample);
    void ReadTiles(tiff* handle, int bitsPerSample);
    // Stored bytes of a bilevel, grey or palette row (from column x) into DIB row y; 16-bit
    // samples are reduced to their high byte on the way.
    void StoreIndexedRow(const uint8_t* from, int64_t bytes, int64_t x, int32_t y,
                         int bitsPerSample);
    void ApplyOrientation(int orientation);
};
