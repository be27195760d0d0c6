#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class RecordReader;
class RecordWriter;

// The pieces journal records are made of. A field is "!" name "=" value CR LF, the value in
// binary with a width fixed by the field or given by a count, so a value may hold any byte.
// Names and keywords are ASCII. Every read is bounded: a name by kMaxFieldName, a text by the
// bytes that remain and by kMaxText.
namespace journal {

inline constexpr int kMaxFieldName = 32;
inline constexpr int32_t kMaxText = 1 << 16;

void WriteHead(RecordWriter& writer, std::string_view keyword);
void WriteFieldName(RecordWriter& writer, std::string_view name);
void WriteLineEnd(RecordWriter& writer);
// The byte that ends a field list, then CR LF.
void WriteListEnd(RecordWriter& writer);
// A count of UTF-16 units (u32), then the units.
void WriteText(RecordWriter& writer, std::u16string_view text);
void WriteFlag(RecordWriter& writer, bool on);
// A whole field: name, the value that writeValue writes, CR LF.
void WriteField(RecordWriter& writer, std::string_view name,
                const std::function<void()>& writeValue);
void WriteInt32Field(RecordWriter& writer, std::string_view name, int32_t value);
void WriteFlagField(RecordWriter& writer, std::string_view name, bool on);

// The name after a "!" up to "="; false at the end of the data or when it grows too long.
bool ReadFieldName(RecordReader& reader, std::string* name);
// True only when the next two bytes are CR and LF.
bool ReadLineEnd(RecordReader& reader);
bool ReadText(RecordReader& reader, std::u16string* text);
// True only for the byte 1.
bool ReadFlag(RecordReader& reader);

// Reads one field's value; false for a name the record does not know or a bad value.
using FieldValueReader = std::function<bool(std::string_view name, RecordReader& reader)>;

// A list of fields in any order, each as often as it comes, ended by a byte other than "!"
// and CR LF. A list must hold a field unless emptyAllowed.
bool ReadFieldList(RecordReader& reader, bool emptyAllowed, const FieldValueReader& readValue);
// Exactly one field, which must bear the name.
bool ReadSingleField(RecordReader& reader, std::string_view name,
                     const std::function<bool(RecordReader& reader)>& readValue);

}  // namespace journal
