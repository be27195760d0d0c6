#pragma once

#include <cstddef>
#include <cstdint>

// Every bound of the image layer, in one place. A file may claim any size; what it claims is
// checked against these in 64-bit arithmetic before anything is allocated.
namespace ImageLimits {

#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Largest picture held: 64 Mi pixels (8192 x 8192), about 192 MiB of 24-bit rows plus a
// 64 MiB alpha plane. Far beyond what a page of a document shows.
constexpr int64_t kMaxPixels = int64_t{1} << 26;
#else
// A fuzzed file claims the largest size it can; what such a claim costs is the same question
// at any size, and small pictures keep thousands of inputs a second going through.
constexpr int64_t kMaxPixels = int64_t{1} << 18;
#endif

// The buffer through which the codecs that parse their files themselves read them.
constexpr size_t kReaderBufferBytes = 16384;

// The largest BMP info header (the V5 header); larger sizes are no known header.
constexpr uint32_t kLargestBmpInfoHeader = 124;

// A memory image stream keeps its position and size in 32 bits.
constexpr int64_t kMaxStreamBytes = INT32_MAX;

// Memory the JPEG library may take for one picture (a progressive file keeps every
// coefficient of the picture).
constexpr int64_t kMaxJpegMemory = int64_t{512} << 20;

// A progressive JPEG needs a handful of scans; thousands of tiny ones only burn time.
constexpr int kMaxJpegScans = 500;

// A GIF decoder goes through every frame up to the wanted one and composes frames over the
// picture before them: all the frame and composition pixels it may touch for one picture,
// charged for the whole file before the first frame is decoded. A few seconds of work at
// most; a long animation of small frames stays far below it.
constexpr int64_t kMaxAnimationPixels = kMaxPixels * 4;

// The largest block the TIFF library may allocate at once for one file (a strip, a tile, a
// directory's arrays), and the pages counted in one file.
constexpr int64_t kMaxTiffAllocation = int64_t{512} << 20;
constexpr int32_t kMaxTiffPages = 4096;

// Whether a picture of this size can be held.
constexpr bool FitsImage(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels &&
           width * height <= kMaxPixels;
}

}  // namespace ImageLimits
