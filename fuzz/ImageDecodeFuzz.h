#pragma once

#include <cstddef>
#include <cstdint>

#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageStream.h"

// An image target's input: for the formats whose files hold several pictures (GIF frames,
// icons, TIFF pages) a leading byte chooses the picture and the file follows; for the others
// the input is the file. The byte comes first so that a mutation of the file's end (where a
// GIF's trailer always stands) does not also change the picture asked for.
struct ImageFuzzInput {
    const uint8_t* data = nullptr;
    size_t size = 0;
    int32_t frame = 0;
};

inline bool HoldsSeveralPictures(uint32_t format) {
    return format == kImageGif || format == kImageIco || format == kImageTiff;
}

inline ImageFuzzInput SplitImageFuzzInput(const uint8_t* data, size_t size, uint32_t format) {
    if (!HoldsSeveralPictures(format) || size == 0) return ImageFuzzInput{data, size, 0};
    return ImageFuzzInput{data + 1, size - 1, data[0] % 4};
}

// Decodes the input with one format's codec; a picture that decodes is saved again in every
// format that has an encoder and is read back, so the encoders also meet whatever a decoder
// can produce. True when the input decoded.
inline bool FuzzImageDecode(const uint8_t* data, size_t size, uint32_t format) {
    const ImageFuzzInput input = SplitImageFuzzInput(data, size, format);
    ImageStream stream(input.data, input.size);
    DibImage image(kImageBmp);
    image.SetFrameWanted(input.frame);
    if (!image.DecodeStream(stream, format)) return false;
    if (int64_t{image.GetWidth()} * image.GetHeight() > 1 << 16) return true;
    for (uint32_t saved : {uint32_t{kImageBmp}, uint32_t{kImagePng}, uint32_t{kImageGif},
                           uint32_t{kImageTga}, uint32_t{kImageTiff}, uint32_t{kImageIco}}) {
        ImageStream out(ImageStream::kMemory);
        if (image.EncodeStream(out, saved)) {
            DibImage back(kImageBmp);
            ImageStream in(out.Data(), static_cast<size_t>(out.Size()));
            if (!back.DecodeStream(in, saved)) __builtin_trap();
        }
    }
    return true;
}
