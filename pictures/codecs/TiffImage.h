#pragma once

#include "pictures/codecs/ImageCodec.h"

struct tiff;

// TIFF files through libtiff: reads the wanted page (RGB, CMYK, YCbCr and LogLuv pages and
// unusual layouts through the library's RGBA reader; bilevel, grey and palette pages strip by
// strip, with their orientation) and writes single-page files, compressed by bit depth.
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
    void ReadRgba(tiff* handle, bool alpha);
    void ReadStrips(tiff* handle, int bitsPerSample, int photometric, uint32_t rowsPerStrip);
    void SetStripPalette(tiff* handle, int bitsPerSample, int photometric);
    void ApplyOrientation(int orientation);
};
