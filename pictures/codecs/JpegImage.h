#pragma once

#include "pictures/codecs/ImageCodec.h"

// JPEG files through libjpeg (the 6b interface of libjpeg-turbo). Reading gives an 8-bit grey
// image with the grey ramp, or a 24-bit image (CMYK pictures scaled by their black sample);
// writing takes 24-bit images and 8-bit images whose palette is the identity grey ramp, at the
// image's JPEG quality. The library's own message becomes the last-error text.
class JpegImage : public ImageCodec {
public:
    JpegImage() : ImageCodec(kImageJpeg) {}

protected:
    void DecodeImage(ImageStream& stream) override;
    void EncodeImage(ImageStream& stream) override;
};
