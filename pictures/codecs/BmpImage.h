#pragma once

#include "pictures/codecs/ImageCodec.h"

class RecordReader;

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
    static bool ReadInfoHeader(RecordReader& reader, BITMAPINFOHEADER& header);

protected:
    void DecodeImage(ImageStream& stream) override;
    void EncodeImage(ImageStream& stream) override;
};
