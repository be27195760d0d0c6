/*
 * Translates between codec codes and the ways a picture's format is named: file extension, record
 * letter and leading bytes. One table serves extensions and letters in both directions, the other
 * serves content. Lookups that find nothing give -1 and leave the choice to the caller, while
 * StoredPictureFormat turns every code outside the stored range into PNG.
 */
#include "pictures/PictureFileFormat.h"

#include <array>
#include <cstring>

#include "pictures/codecs/ImageFormat.h"

namespace Editor {

namespace {

struct StoredFormat {
    int format;
    std::u16string_view extension;
    uint8_t letter;
};

// Rows must stay in the order of the codec codes 0 to 3, because PictureFormatLetter and
// PictureExtension use the code as the index.
constexpr std::array<StoredFormat, 4> kStoredFormats = {{
    {kImageBmp, u"bmp", 'B'},
    {kImageGif, u"gif", 'G'},
    {kImageJpeg, u"jpg", 'J'},
    {kImagePng, u"png", 'P'},
}};

struct Signature {
    int format;
    // Lengths are given explicitly because some signatures hold 0 bytes: measured as a C string,
    // the ICO ones would be empty and match every file.
    std::string_view bytes;
};

// Signatures at the start of a file. TGA and PCX have none worth the name, so a file of theirs
// needs an extension that says so.
constexpr std::array<Signature, 9> kSignatures = {{
    {kImagePng, {"\x89PNG\r\n\x1a\n", 8}},
    {kImageJpeg, {"\xff\xd8\xff", 3}},
    {kImageGif, {"GIF87a", 6}},
    {kImageGif, {"GIF89a", 6}},
    {kImageBmp, {"BM", 2}},
    {kImageTiff, {"II*\0", 4}},
    {kImageTiff, {"MM\0*", 4}},
    {kImageIco, {"\0\0\1\0", 4}},
    {kImageIco, {"\0\0\2\0", 4}},
}};

char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

}  // namespace

int PictureFormatFromExtension(std::u16string_view path) {
    // "a.PNG" gives "png" and so PNG, but "a.png?x=1" gives "png?x=1", which matches no row;
    // LoadFromFileOrUrl then goes by the content.
    const size_t dot = path.rfind(u'.');
    if (dot == std::u16string_view::npos) return -1;
    std::u16string extension(path.substr(dot + 1));
    for (char16_t& c : extension) c = LowerAscii(c);
    for (const StoredFormat& row : kStoredFormats) {
        if (extension == row.extension) return row.format;
    }
    return -1;
}

int PictureFormatFromContent(const uint8_t* data, size_t size) {
    for (const Signature& row : kSignatures) {
        // The length is tested first, so a short file is never compared past its end.
        if (size >= row.bytes.size() &&
            std::memcmp(data, row.bytes.data(), row.bytes.size()) == 0) {
            return row.format;
        }
    }
    return -1;
}

bool IsStoredPictureFormat(int format) {
    return format >= static_cast<int>(kImageBmp) && format <= static_cast<int>(kImagePng);
}

int StoredPictureFormat(int format) {
    return IsStoredPictureFormat(format) ? format : static_cast<int>(kImagePng);
}

uint8_t PictureFormatLetter(int format) {
    return IsStoredPictureFormat(format) ? kStoredFormats[static_cast<size_t>(format)].letter
                                         : uint8_t{' '};
}

int PictureFormatFromLetter(uint8_t letter) {
    for (const StoredFormat& row : kStoredFormats) {
        // Letters match in upper case only, and the ' ' written for other formats matches no row.
        if (row.letter == letter) return row.format;
    }
    return -1;
}

std::u16string PictureExtension(int format) {
    return u"." + std::u16string(
                      kStoredFormats[static_cast<size_t>(StoredPictureFormat(format))].extension);
}

}  // namespace Editor
