/*
 * Moves fonts, styles, counts and floats between records and memory, holding fonts and styles to
 * the same ranges both ways. Readers fill the caller's object before judging it, so after a fault
 * it may hold unusable values. Writers mark the writer as failed and carry on. No field is tagged,
 * so read and write order must match.
 */
#include "document/text/RecordFields.h"

#include <bit>
#include <cstdlib>

#include "document/record/RecordLimits.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

namespace {

// Negative heights are valid: Windows takes them as character height, positive ones as cell
// height.
bool WithinFontHeight(int32_t v) {
    return v >= -kMaxFontHeight && v <= kMaxFontHeight;
}

bool IsFontMetric(int32_t v) {
    return v >= 0 && v <= kMaxFontMetric;
}

}  // namespace

bool IsStorableFont(const LOGFONTW& font) {
    return WithinFontHeight(font.lfHeight) && WithinFontHeight(font.lfWidth);
}

// Length 0 passes here; the layout cache check separately demands at least 1 for a run.
bool IsStorableStyle(const TextStyle& style) {
    return IsStorableFont(style.font) && style.length >= 0 && style.length <= kMaxSymbols &&
           IsFontMetric(style.ascent) && IsFontMetric(style.descent);
}

RecordFault ReadFont(RecordReader& reader, LOGFONTW* font) {
    *font = reader.LogFont();
    // Checked before the range, so a cut-off record is not reported as a bad value.
    if (!reader.Ok()) return RecordFault::kShortRecord;
    return IsStorableFont(*font) ? RecordFault::kNone : RecordFault::kBadValue;
}

RecordFault ReadDefaultFormats(RecordReader& reader, DefaultFormats* formats) {
    RecordFault fault = ReadFont(reader, &formats->textFont);
    if (fault != RecordFault::kNone) return fault;
    formats->textColor = reader.Color();
    fault = ReadFont(reader, &formats->formulaFont);
    if (fault != RecordFault::kNone) return fault;
    formats->formulaColor = reader.Color();
    return reader.Ok() ? RecordFault::kNone : RecordFault::kShortRecord;
}

RecordFault ReadStyle(RecordReader& reader, TextStyle* style) {
    const RecordFault fault = ReadFont(reader, &style->font);
    if (fault != RecordFault::kNone) return fault;
    style->color = reader.Color();
    style->length = reader.I32();
    style->ascent = reader.I32();
    style->descent = reader.I32();
    if (!reader.Ok()) return RecordFault::kShortRecord;
    return IsStorableStyle(*style) ? RecordFault::kNone : RecordFault::kBadValue;
}

bool WriteFont(RecordWriter& writer, const LOGFONTW& font) {
    if (!IsStorableFont(font)) writer.Fail();
    return writer.LogFont(font);
}

bool WriteDefaultFormats(RecordWriter& writer, const DefaultFormats& formats) {
    // The result is dropped here, so a refused font shows only through the writer's failed state.
    WriteFont(writer, formats.textFont);
    writer.Color(formats.textColor);
    WriteFont(writer, formats.formulaFont);
    return writer.Color(formats.formulaColor);
}

bool WriteStyle(RecordWriter& writer, const TextStyle& style) {
    if (!IsStorableStyle(style)) writer.Fail();
    // The style check above already covered the font, so WriteFont's check is not repeated.
    writer.LogFont(style.font);
    writer.Color(style.color);
    writer.I32(style.length);
    writer.I32(style.ascent);
    return writer.I32(style.descent);
}

RecordFault ReadCount(RecordReader& reader, int64_t minItemBytes, int32_t maxCount,
                      int32_t* count) {
    // Taken before the count is consumed: with 3 bytes left the fault is kShortRecord, with 4 or
    // more it is kBadCount.
    const int64_t remaining = reader.Remaining();
    *count = reader.Count(minItemBytes, maxCount);
    if (reader.Ok()) return RecordFault::kNone;
    return remaining < 4 ? RecordFault::kShortRecord : RecordFault::kBadCount;
}

float ReadFloat(RecordReader& reader) {
    // Reinterprets the bits: 0x3F800000 gives 1.0, where a numeric conversion would give
    // 1065353216.0.
    return std::bit_cast<float>(reader.U32());
}

bool WriteFloat(RecordWriter& writer, float value) {
    return writer.U32(std::bit_cast<uint32_t>(value));
}

}  // namespace Editor
