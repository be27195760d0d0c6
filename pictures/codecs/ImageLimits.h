#pragma once

#include <cstdint>

// Every bound of the image layer, in one place. A file may claim any size; what it claims is
// checked against these in 64-bit arithmetic before anything is allocated.
namespace ImageLimits {

// Largest picture held: 64 Mi pixels (8192 x 8192), about 192 MiB of 24-bit rows plus a
// 64 MiB alpha plane. Far beyond what a page of a document shows.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

// A memory image stream keeps its position and size in 32 bits.
constexpr int64_t kMaxStreamBytes = INT32_MAX;

// Memory the JPEG library may take for one picture (a progressive file keeps every
// coefficient of the picture).
constexpr int64_t kMaxJpegMemory = int64_t{512} << 20;

// A progressive JPEG needs a handful of scans; thousands of tiny ones only burn time.
constexpr int kMaxJpegScans = 500;

// Whether a picture of this size can be held.
constexpr bool FitsImage(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels &&
           width * height <= kMaxPixels;
}

}  // namespace ImageLimits
