/*
 * Runs the input bytes through FuzzImageDecode as a JPEG image.
 */
#include "ImageDecodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzImageDecode(data, size, kImageJpeg);
    return 0;
}
