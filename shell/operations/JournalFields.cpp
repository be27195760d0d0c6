/*
 * Writes and reads the framing of journal records: marked names, binary values, line ends and list
 * ends. The readers mirror the writers byte for byte and consume what they look at, without
 * stepping back on failure, so the reader's position is of no use after a false return. Values
 * carry no general length, which means each value callback must take exactly the bytes its writer
 * put there.
 */
#include "shell/operations/JournalFields.h"

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace journal {

namespace {

constexpr uint8_t kFieldMark = '!';
constexpr uint8_t kValueMark = '=';
constexpr uint8_t kListEnd = 0;

// Expects the "!" to be consumed already. A callback that reads too few or too many bytes is
// normally caught by the line end check that follows the value.
bool ReadFieldAfterMark(RecordReader& reader, const FieldValueReader& readValue) {
    std::string name;
    if (!ReadFieldName(reader, &name)) return false;
    if (!readValue(name, reader) || !reader.Ok()) return false;
    return ReadLineEnd(reader);
}

}  // namespace

void WriteHead(RecordWriter& writer, std::string_view keyword) {
    writer.U8(kFieldMark);
    writer.WriteBytes(keyword.data(), static_cast<int64_t>(keyword.size()));
    WriteLineEnd(writer);
}

void WriteFieldName(RecordWriter& writer, std::string_view name) {
    writer.U8(kFieldMark);
    writer.WriteBytes(name.data(), static_cast<int64_t>(name.size()));
    writer.U8(kValueMark);
}

void WriteLineEnd(RecordWriter& writer) {
    writer.U8('\r');
    writer.U8('\n');
}

void WriteListEnd(RecordWriter& writer) {
    writer.U8(kListEnd);
    WriteLineEnd(writer);
}

void WriteText(RecordWriter& writer, std::u16string_view text) {
    // The count is in UTF-16 units, not bytes or characters: a surrogate pair counts as 2.
    writer.U32(static_cast<uint32_t>(text.size()));
    writer.String16(text);
}

void WriteFlag(RecordWriter& writer, bool on) {
    writer.U8(on ? 1 : 0);
}

void WriteField(RecordWriter& writer, std::string_view name,
                const std::function<void()>& writeValue) {
    WriteFieldName(writer, name);
    writeValue();
    WriteLineEnd(writer);
}

void WriteInt32Field(RecordWriter& writer, std::string_view name, int32_t value) {
    WriteField(writer, name, [&] { writer.I32(value); });
}

void WriteFlagField(RecordWriter& writer, std::string_view name, bool on) {
    WriteField(writer, name, [&] { WriteFlag(writer, on); });
}

bool ReadFieldName(RecordReader& reader, std::string* name) {
    name->clear();
    for (;;) {
        const uint8_t c = reader.U8();
        if (!reader.Ok()) return false;
        if (c == kValueMark) return true;
        // The "=" is tested first, so a name of exactly 32 characters passes and a 33rd character
        // fails.
        if (name->size() >= static_cast<size_t>(kMaxFieldName)) return false;
        name->push_back(static_cast<char>(c));
    }
}

bool ReadLineEnd(RecordReader& reader) {
    const uint8_t cr = reader.U8();
    const uint8_t lf = reader.U8();
    return reader.Ok() && cr == '\r' && lf == '\n';
}

bool ReadText(RecordReader& reader, std::u16string* text) {
    const int32_t count = reader.Count(2, kMaxText);
    *text = reader.String16(count);
    return reader.Ok();
}

bool ReadFlag(RecordReader& reader) {
    // A failed read is not reported here; the caller has to check Ok.
    return reader.U8() == 1;
}

bool ReadFieldList(RecordReader& reader, bool emptyAllowed, const FieldValueReader& readValue) {
    uint8_t mark = reader.U8();
    // With emptyAllowed, a first byte other than "!" is already the list end, and only CR LF may
    // follow.
    if (!reader.Ok() || (mark != kFieldMark && !emptyAllowed)) return false;
    while (mark == kFieldMark) {
        if (!ReadFieldAfterMark(reader, readValue)) return false;
        mark = reader.U8();
        if (!reader.Ok()) return false;
    }
    return ReadLineEnd(reader);
}

bool ReadSingleField(RecordReader& reader, std::string_view name,
                     const std::function<bool(RecordReader& reader)>& readValue) {
    if (reader.U8() != kFieldMark || !reader.Ok()) return false;
    // The name is compared before the value is read, so a wrong name stops without touching the
    // value. No list end is expected after the field.
    return ReadFieldAfterMark(reader, [&](std::string_view read, RecordReader& r) {
        return read == name && readValue(r);
    });
}

}  // namespace journal
