/*
 * Decodes a GIF that follows one byte, whose value modulo 4 picks the frame.
 */
#include "ImageDecodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzImageDecode(data, size, kImageGif);
}
