#pragma once

#include "pictures/codecs/ImageCodec.h"

class ImageReader;

// Windows icon files: reads the wanted picture of the file (1-, 4-, 8-, 24- and 32-bit
// pictures with their transparency mask, and PNG-compressed pictures) and writes
// single-picture icons of up to 8 bits and 255 x 255 pixels.
class IcoImage : public ImageCodec {
public:
    IcoImage() : ImageCodec(kImageIco) {}

protected:
    void DecodeImage(ImageStream& stream) override;
    void EncodeImage(ImageStream& stream) override;

private:
    void DecodePngEntry(ImageReader& in, uint32_t bytes);
    void DecodeDibEntry(ImageReader& in);
    // The colour rows; true when they carry alpha of their own (32-bit rows with some alpha
    // byte not zero), so that the mask is not read.
    bool ReadColourRows(ImageReader& in);
    bool ReadColourAndAlpha(ImageReader& in);
    void ReadMask(ImageReader& in);
};
