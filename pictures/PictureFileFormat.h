#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The picture formats a picture object keeps in documents (the codec layer's codes 0 to 3), how
// its record and its backing file name them, and how a format is found for a picture brought in
// from a file or an address.
namespace Editor {

// The format of a path's extension (the text after its last '.', in any case): "bmp", "gif",
// "jpg" and "png" only; -1 for any other extension or none.
int PictureFormatFromExtension(std::u16string_view path);

// The format that a picture file's first bytes show, as a codec code (BMP, GIF, JPEG, PNG, ICO,
// TIFF); -1 when they show none of them.
int PictureFormatFromContent(const uint8_t* data, size_t size);

// Whether the format is one that documents store as it is; any other is stored as PNG.
bool IsStoredPictureFormat(int format);
// The format a picture of that format is stored in.
int StoredPictureFormat(int format);

// The letter that tags the format in a record: 'B', 'G', 'J', 'P', and ' ' for any other.
uint8_t PictureFormatLetter(int format);
// The format a record's letter names; -1 for a letter that names none.
int PictureFormatFromLetter(uint8_t letter);

// The backing file's extension with its dot: ".bmp", ".gif", ".jpg", ".png" (any other format
// is stored as PNG).
std::u16string PictureExtension(int format);

}  // namespace Editor
