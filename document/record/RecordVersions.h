#pragma once

// Versions of the document record. A record is written at one version and read at the version
// it was written with; fields that came later are present from the version named here on.
namespace Editor::RecordVersion {

constexpr int kOldest = 1;
constexpr int kCurrent = 14;

// Paragraph records (alignment) in paragraph blocks.
constexpr int kParagraphRecords = 4;
// The header's banner, the layout's default formats and a level for every symbol.
constexpr int kBanner = 6;
constexpr int kLayoutFormats = 6;
constexpr int kEverySymbolLevel = 6;
// Line spacing in paragraph records.
constexpr int kLineSpacing = 7;
// The header's flag that paragraph blocks carry their layout cache.
constexpr int kCacheFlag = 8;
// Left and right offsets in paragraph records.
constexpr int kParagraphOffsets = 9;

constexpr bool IsReadable(int version) {
    return version >= kOldest && version <= kCurrent;
}

// Whether a record written at the version with the flag carries layout caches. Below the
// header's flag a reader cannot know of a cache, so none is written.
constexpr int CarriesLayoutCache(int version, int withLayoutCache) {
    return version >= kCacheFlag && withLayoutCache != 0 ? 1 : 0;
}

}  // namespace Editor::RecordVersion
