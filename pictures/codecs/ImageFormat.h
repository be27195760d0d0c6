#pragma once

#include <cstdint>
#include <string_view>

// Format codes of the image layer. The numbers are stored and passed around as 32-bit codes,
// and they are also what the extension table answers.
enum ImageFormat : uint32_t {
    kImageBmp = 0,
    kImageGif = 1,
    kImageJpeg = 2,
    kImagePng = 3,
    kImageIco = 4,
    kImageTiff = 5,
    kImageTga = 6,
    kImagePcx = 7,
    kImageUnknown = 8,
};

// The format named by the extension after the last '.' of the file name; dots in the folders
// of a path do not count. kImageUnknown without an extension or for one not in the table.
ImageFormat ImageFormatFromExtension(std::u16string_view fileName);
