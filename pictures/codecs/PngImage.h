#pragma once

#include "pictures/codecs/ImageCodec.h"

// PNG files through libpng. Reading keeps palette and grey pictures of up to 8 bits as
// palette images, composites pictures with an alpha channel on the file's background colour
// (or light grey) except 8-bit RGBA and 16-bit grey with alpha, which keep their alpha in an
// alpha plane, and strips 16-bit samples to 8. Writing turns a transparent palette entry into
// the first entry (the image being saved is renumbered the same way) and a 24-bit image with
// an alpha plane or a transparent colour into RGBA.
class PngImage : public ImageCodec {
public:
    PngImage() : ImageCodec(kImagePng) {}

    // Widens a row of 2-bit pixels in place into 4-bit pixels with the same values.
    void ExpandTwoBitRow(uint8_t* row) const;

protected:
    void DecodeImage(ImageStream& stream) override;
    void EncodeImage(ImageStream& stream) override;
};
