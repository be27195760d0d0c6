#pragma once

#include <cstdint>

#include "document/flow/Text.h"
#include "document/record/RecordFault.h"
#include "platform/WinTypes.h"

class RecordReader;
class RecordWriter;

// Fields that several document records share, each read and written one way: fonts, the four
// default formats of layouts and paragraph blocks, and the stored form of a style. A reader
// answers kShortRecord when the record ends inside a field and kBadValue when a value lies
// beyond what a document may hold; a writer fails on a value that a reader would refuse.
namespace Editor {

// Tags that open the records of blocks in a layout record.
constexpr uint8_t kTextRecordTag = 't';
constexpr uint8_t kTableRecordTag = 'T';

constexpr int kFontRecordBytes = 92;
constexpr int kFormatsRecordBytes = 2 * (kFontRecordBytes + 4);
constexpr int kStyleRecordBytes = kFontRecordBytes + 4 + 3 * 4;

struct DefaultFormats {
    LOGFONTW textFont;
    COLORREF textColor = 0;
    LOGFONTW formulaFont;
    COLORREF formulaColor = 0;
};

// Height and width within kMaxFontHeight either way.
bool IsStorableFont(const LOGFONTW& font);
// A storable font, a length of no symbols or more and metrics within kMaxFontMetric.
bool IsStorableStyle(const TextStyle& style);

RecordFault ReadFont(RecordReader& reader, LOGFONTW* font);
RecordFault ReadDefaultFormats(RecordReader& reader, DefaultFormats* formats);
// Font, colour, length, ascent and descent; the script cache is never stored.
RecordFault ReadStyle(RecordReader& reader, TextStyle* style);

bool WriteFont(RecordWriter& writer, const LOGFONTW& font);
bool WriteDefaultFormats(RecordWriter& writer, const DefaultFormats& formats);
bool WriteStyle(RecordWriter& writer, const TextStyle& style);

// A count of items that each take at least minItemBytes: kShortRecord when the record ends
// inside it, kBadCount when it is negative, above maxCount or more than the rest could hold.
RecordFault ReadCount(RecordReader& reader, int64_t minItemBytes, int32_t maxCount,
                      int32_t* count);

// An IEEE single, little-endian.
float ReadFloat(RecordReader& reader);
bool WriteFloat(RecordWriter& writer, float value);

}  // namespace Editor
