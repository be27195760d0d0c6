#include "document/text/TextCacheRecord.h"

#include "document/record/RecordLimits.h"
#include "document/text/RecordFields.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

namespace {

constexpr uint8_t kRunTag = 'R';
constexpr uint8_t kNextLineTag = 0xFF;
constexpr uint8_t kEndTag = 0x00;
// Eight 32-bit fields; the first-run field is stored as 0.
constexpr int kLineRecordBytes = 32;

bool IsCoordinate(int32_t v) {
    return v >= -kMaxLayoutCoordinate && v <= kMaxLayoutCoordinate;
}

bool LinesAreSane(const SymbolBuffer& symbols, const std::vector<Text::TLineInfo>& lines) {
    const auto count = static_cast<int32_t>(symbols.size());
    int32_t previousEnd = 0;
    int32_t previousBottom = 0;
    for (const Text::TLineInfo& line : lines) {
        if (line.endPos < previousEnd || line.endPos > count) return false;
        if (line.endsParagraph != 0 && line.endsParagraph != 1) return false;
        if (line.endsParagraph && line.endPos < count &&
            symbols[static_cast<size_t>(line.endPos)].code != kParagraphEnd) {
            return false;
        }
        if (!IsCoordinate(line.startX) || !IsCoordinate(line.endX)) return false;
        if (line.top < previousBottom || line.bottom < line.top ||
            line.bottom > kMaxLayoutCoordinate) {
            return false;
        }
        if (line.ascent < 0 || line.ascent > kMaxLayoutCoordinate) return false;
        previousEnd = line.endPos;
        previousBottom = line.bottom;
    }
    return !lines.empty() && lines.back().endPos == count;
}

// A placeholder or a paragraph end stands alone in its run; the layout relies on it.
bool RunKeepsSpecialsAlone(const SymbolBuffer& symbols, int32_t start, int32_t length) {
    if (length == 1) return true;
    for (int32_t i = start; i < start + length; ++i) {
        const char16_t code = symbols[static_cast<size_t>(i)].code;
        if (code == kObjectPlaceholder || code == kParagraphEnd) return false;
    }
    return true;
}

bool RunsFollowLines(const SymbolBuffer& symbols, const std::vector<Text::TLineInfo>& lines,
                     const Text::TRunInfo* runs) {
    const auto count = static_cast<int64_t>(symbols.size());
    // Where each line begins: after the previous line's end, and after its paragraph end.
    std::vector<int64_t> starts(lines.size());
    size_t linesWithSymbols = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        starts[i] = i == 0 ? 0 : int64_t{lines[i - 1].endPos} + lines[i - 1].endsParagraph;
        if (starts[i] > lines[i].endPos) return false;
        if (starts[i] < count) linesWithSymbols = i + 1;
    }
    // Lines end at paragraph ends: none stands inside a line.
    for (size_t i = 0; i < lines.size(); ++i) {
        for (int64_t p = starts[i]; p < lines[i].endPos; ++p) {
            if (symbols[static_cast<size_t>(p)].code == kParagraphEnd) return false;
        }
    }
    size_t line = 0;
    int64_t position = 0;
    for (const Text::TRunInfo* run = runs; run; run = run->next.get()) {
        if (run->length < 1 || run->length > count - position) return false;
        const auto start = static_cast<int32_t>(position);
        if (!RunKeepsSpecialsAlone(symbols, start, run->length)) return false;
        if (!IsStorableStyle(*run->style)) return false;
        if (line < linesWithSymbols && lines[line].firstRun == run) {
            if (starts[line] != position) return false;
            ++line;
        }
        position += run->length;
    }
    if (position != count || line != linesWithSymbols) return false;
    for (size_t i = linesWithSymbols; i < lines.size(); ++i) {
        if (lines[i].firstRun) return false;
    }
    return true;
}

void WriteLine(RecordWriter& writer, const Text::TLineInfo& line) {
    for (int32_t v : {line.startX, line.endX, line.top, line.bottom, line.endPos, line.ascent,
                      line.endsParagraph, 0}) {
        writer.I32(v);
    }
}

void WriteRun(RecordWriter& writer, const Text::TRunInfo& run) {
    writer.U8(kRunTag);
    writer.U32(static_cast<uint32_t>(run.length));
    WriteStyle(writer, *run.style);
    // In place of the style's script cache.
    writer.U32(0);
    writer.U32(run.analysis.packed);
}

Text::TLineInfo ReadLine(RecordReader& reader) {
    Text::TLineInfo line;
    for (int32_t* v : {&line.startX, &line.endX, &line.top, &line.bottom, &line.endPos,
                       &line.ascent, &line.endsParagraph}) {
        *v = reader.I32();
    }
    reader.U32();  // the first run, which only the run framing gives
    return line;
}

// A style beyond range is kept as read: the consistency check then drops the whole cache.
std::unique_ptr<Text::TRunInfo> ReadRun(RecordReader& reader) {
    auto run = std::make_unique<Text::TRunInfo>();
    run->length = reader.I32();
    TextStyle style;
    ReadStyle(reader, &style);
    run->style = RunStyle(style);
    reader.U32();  // the script cache, never stored
    run->analysis.packed = reader.U32();
    return run;
}

// The runs after the first, linked behind it; each 0xFF hands the next run to the next line.
RecordFault ReadFollowingRuns(RecordReader& reader, TextLayoutCache* cache) {
    Text::TRunInfo* tail = cache->runs.get();
    size_t line = 0;
    size_t runs = 1;
    for (;;) {
        uint8_t tag = reader.U8();
        if (!reader.Ok()) return RecordFault::kShortRecord;
        if (tag == kEndTag) return RecordFault::kNone;
        const bool nextLine = tag == kNextLineTag;
        if (nextLine) tag = reader.U8();
        if (tag != kRunTag) {
            return reader.Ok() ? RecordFault::kBadLayoutCache : RecordFault::kShortRecord;
        }
        // Every run covers a symbol at least.
        if (++runs > static_cast<size_t>(kMaxSymbols)) return RecordFault::kBadLayoutCache;
        tail->next = ReadRun(reader);
        tail = tail->next.get();
        if (!reader.Ok()) return RecordFault::kShortRecord;
        if (nextLine && ++line < cache->lines.size()) cache->lines[line].firstRun = tail;
    }
}

}  // namespace

bool IsConsistentLayoutCache(const SymbolBuffer& symbols, const std::vector<Text::TLineInfo>& lines,
                             const Text::TRunInfo* runs) {
    return LinesAreSane(symbols, lines) && RunsFollowLines(symbols, lines, runs);
}

bool WriteLayoutCache(RecordWriter& writer, const SymbolBuffer& symbols,
                      const std::vector<Text::TLineInfo>& lines, const Text::TRunInfo* runs) {
    if (!IsConsistentLayoutCache(symbols, lines, runs)) {
        // A block whose layout is out of date is laid out again by whoever reads it.
        writer.U32(0);
        return writer.U8(kEndTag);
    }
    writer.U32(static_cast<uint32_t>(lines.size()));
    for (const Text::TLineInfo& line : lines) WriteLine(writer, line);
    size_t line = 0;
    for (const Text::TRunInfo* run = runs; run; run = run->next.get()) {
        // Only a run can follow a line change: a closing line without runs gets none.
        if (run != runs && line + 1 < lines.size() && lines[line + 1].firstRun == run) {
            writer.U8(kNextLineTag);
            ++line;
        }
        WriteRun(writer, *run);
    }
    return writer.U8(kEndTag);
}

RecordFault ReadLayoutCache(RecordReader& reader, TextLayoutCache* cache) {
    *cache = TextLayoutCache();
    int32_t count = 0;
    const RecordFault fault = ReadCount(reader, kLineRecordBytes, kMaxSymbols + 1, &count);
    if (fault != RecordFault::kNone) return fault;
    cache->lines.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) cache->lines.push_back(ReadLine(reader));
    const uint8_t tag = reader.U8();
    if (!reader.Ok()) return RecordFault::kShortRecord;
    if (tag == kEndTag) return RecordFault::kNone;
    // Runs belong to lines: with no line, only the end byte may follow.
    if (tag != kRunTag || count == 0) return RecordFault::kBadLayoutCache;
    cache->runs = ReadRun(reader);
    if (!reader.Ok()) return RecordFault::kShortRecord;
    cache->lines[0].firstRun = cache->runs.get();
    return ReadFollowingRuns(reader, cache);
}

}  // namespace Editor
