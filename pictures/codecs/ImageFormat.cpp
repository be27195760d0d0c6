/*
 * Finds an image format from a file name alone, without opening the file. The name is cut after
 * the last slash and then after its last dot, and the rest is compared with a table of lower-case
 * extensions.
 */
#include "pictures/codecs/ImageFormat.h"

#include <array>

namespace {

struct ExtensionRow {
    std::u16string_view text;
    // Only this many leading characters of the extension are compared, so "tiff", "tifx" and
    // "tif" all name TIFF.
    size_t compared;
    ImageFormat format;
};

// The first matching row wins.
constexpr std::array<ExtensionRow, 10> kExtensions = {{
    {u"bmp", 3, kImageBmp},
    {u"jpg", 3, kImageJpeg},
    {u"jpeg", 4, kImageJpeg},
    {u"gif", 3, kImageGif},
    {u"png", 3, kImagePng},
    {u"ico", 3, kImageIco},
    {u"tiff", 4, kImageTiff},
    {u"tif", 3, kImageTiff},
    {u"tga", 3, kImageTga},
    {u"pcx", 3, kImagePcx},
}};

// Only A to Z change, whatever the locale; table texts must be lower case to match.
char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}

}  // namespace

ImageFormat ImageFormatFromExtension(std::u16string_view fileName) {
    const size_t slash = fileName.rfind(u'/');
    const std::u16string_view name =
        slash == std::u16string_view::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos) return kImageUnknown;
    const std::u16string_view extension = name.substr(dot + 1);
    for (const ExtensionRow& row : kExtensions) {
        // Too short to match, and indexing it below would run past its end; "pic." has an empty
        // extension and fails every row.
        if (extension.size() < row.compared) continue;
        bool same = true;
        for (size_t i = 0; i < row.compared && same; ++i) {
            same = LowerAscii(extension[i]) == row.text[i];
        }
        if (same) return row.format;
    }
    return kImageUnknown;
}
