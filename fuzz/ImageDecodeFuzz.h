#pragma once

#include <cstddef>
#include <cstdint>

#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageStream.h"

// Decodes the input with one format's codec; a picture that decodes is saved again in every
// format that has an encoder and is read back, so the encoders also meet whatever a decoder
// can produce.
inline int FuzzImageDecode(const uint8_t* data, size_t size, uint32_t format) {
    ImageStream stream(data, size);
    DibImage image(kImageBmp);
    // The last byte chooses the picture of a file that holds several.
    image.SetFrameWanted(size > 0 ? data[size - 1] % 4 : 0);
    if (!image.DecodeStream(stream, format)) return 0;
    if (int64_t{image.GetWidth()} * image.GetHeight() > 1 << 16) return 0;
    for (uint32_t saved : {uint32_t{kImageBmp}, uint32_t{kImagePng}, uint32_t{kImageGif},
                           uint32_t{kImageTga}, uint32_t{kImageTiff}}) {
        ImageStream out(ImageStream::kMemory);
        if (image.EncodeStream(out, saved)) {
            DibImage back(kImageBmp);
            ImageStream in(out.Data(), static_cast<size_t>(out.Size()));
            if (!back.DecodeStream(in, saved)) __builtin_trap();
        }
    }
    return 0;
}
