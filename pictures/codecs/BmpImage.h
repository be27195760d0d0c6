#pragma once

#include "pictures/codecs/ImageCodec.h"

class ImageReader;

// Windows bitmap files, with or without the 14-byte file header (a packed DIB as the
// clipboard holds it), with core, info, V4 or V5 headers; uncompressed 1-, 4-, 8- and 24-bit
// rows, RLE8, RLE4, 16-bit rows with or without bit fields and 32-bit rows with or without
// them. Saved files are uncompressed with a 40-byte header.
class BmpImage : public ImageCodec {
public:
    BmpImage() : ImageCodec(kImageBmp) {}

    // The info header at the reader's position: a 12-byte core header comes back as the
    // equivalent info header with biSize 12. The stream is left after the first 40 bytes of
    // a larger header, or after a core header. False for a short read or an unknown size.
    static bool ReadInfoHeader(ImageReader& in, BITMAPINFOHEADER& header);

protected:
    void DecodeImage(ImageStream& stream) override;
    void EncodeImage(ImageStream& stream) override;

private:
    // Where the parts of the file are, from its headers.
    struct Layout {
        BITMAPINFOHEADER header;
        bool core = false;  // a 12-byte header, with 3-byte palette entries
        uint32_t masks[3] = {0, 0, 0};
        int64_t paletteStart = 0;
        int64_t entrySize = 4;
        int64_t usedEntries = 0;  // palette entries read: the file's, at most the picture's
        int64_t pixelStart = 0;
    };

    // The headers and bit-field masks, checked against what the codec reads and what the
    // stream holds.
    Layout ReadLayout(ImageReader& in);
    static void CheckCompression(int32_t bitCount, uint32_t compression);
    void ReadPalette(ImageReader& in, const Layout& layout);
    void ReadPixels(ImageReader& in, const Layout& layout);
};
