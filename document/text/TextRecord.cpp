#include <algorithm>
#include <cmath>

#include "document/flow/ExtObject.h"
#include "document/flow/ExtObjectFactory.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/record/RecordLimits.h"
#include "document/record/RecordNesting.h"
#include "document/record/RecordVersions.h"
#include "document/text/RecordFields.h"
#include "document/text/TextCacheRecord.h"
#include "platform/CharClass.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

// The paragraph block's record: magic, default formats, symbols, styles, the embedded objects
// framed by their type codes, paragraph records and, when the header says so, the layout cache.

namespace Editor {

namespace {

constexpr char kMagic[] = {'z', 'e', 'm', 'f', 'i', 'l', 'e'};
// Written after the magic and not read.
constexpr uint32_t kMagicWord = 1;
constexpr uint32_t kEndOfObjects = 0;
// A line feed never stands in a paragraph block; a record that holds one loses it, as a paste
// does.
constexpr char16_t kLineFeed = 10;

// Before every symbol had a level, letters and digits were stored without one.
bool StoresLevel(int version, char16_t code) {
    return version >= RecordVersion::kEverySymbolLevel || !IsAlphanumeric(code);
}

// A paragraph record's bytes at a version.
int ParagraphRecordBytes(int version) {
    return 4 + (version >= RecordVersion::kLineSpacing ? 4 : 0) +
           (version >= RecordVersion::kParagraphOffsets ? 8 : 0);
}

bool IsStorableParagraph(const Text::TParagraphInfo& info) {
    return std::isfinite(info.lineSpacing) && info.lineSpacing >= 0.0f &&
           info.lineSpacing <= kMaxLineSpacing && info.leftOffset >= 0 &&
           info.leftOffset <= kMaxParagraphOffset && info.rightOffset >= 0 &&
           info.rightOffset <= kMaxParagraphOffset;
}

// A paragraph block's record as read, before it replaces what the block holds.
struct ParagraphBlockRecord {
    DefaultFormats formats;
    std::vector<TextSymbol> symbols;
    // The stored positions of the symbols dropped (line feeds), rising.
    std::vector<int32_t> dropped;
    std::vector<TextStyle> styles;
    // In chain order, not yet linked.
    std::vector<std::unique_ptr<ExtObject>> objects;
    std::vector<Text::TParagraphInfo> paragraphs;
    TextLayoutCache cache;
};

RecordFault ReadMagic(RecordReader& reader) {
    char magic[sizeof kMagic];
    if (!reader.ReadBytes(magic, sizeof magic)) return RecordFault::kShortRecord;
    if (!std::equal(std::begin(magic), std::end(magic), std::begin(kMagic))) {
        return RecordFault::kBadMagic;
    }
    reader.U32();
    return reader.Ok() ? RecordFault::kNone : RecordFault::kShortRecord;
}

void AddSymbol(int32_t storedPosition, char16_t code, int level, ParagraphBlockRecord* record) {
    if (code == kLineFeed) {
        record->dropped.push_back(storedPosition);
    } else {
        record->symbols.push_back({code, level});
    }
}

RecordFault ReadSymbols(RecordReader& reader, int version, ParagraphBlockRecord* record) {
    int32_t count = 0;
    const bool everyLevel = version >= RecordVersion::kEverySymbolLevel;
    const RecordFault fault = ReadCount(reader, everyLevel ? 3 : 2, kMaxSymbols, &count);
    if (fault != RecordFault::kNone) return fault;
    record->symbols.reserve(static_cast<size_t>(count));
    if (everyLevel) {
        // Three bytes a symbol: read at once, which the count was bounded for.
        std::vector<uint8_t> bytes(static_cast<size_t>(count) * 3);
        if (!reader.ReadBytes(bytes.data(), static_cast<int64_t>(bytes.size()))) {
            return RecordFault::kShortRecord;
        }
        for (int32_t i = 0; i < count; ++i) {
            const uint8_t* b = &bytes[static_cast<size_t>(i) * 3];
            AddSymbol(i, static_cast<char16_t>(b[0] | (b[1] << 8)), b[2], record);
        }
        return RecordFault::kNone;
    }
    for (int32_t i = 0; i < count && reader.Ok(); ++i) {
        const char16_t code = reader.Char16();
        AddSymbol(i, code, StoresLevel(version, code) ? reader.U8() : 0, record);
    }
    return reader.Ok() ? RecordFault::kNone : RecordFault::kShortRecord;
}

// Each style loses the dropped symbols it covered.
void ShortenStylesByDropped(ParagraphBlockRecord* record) {
    auto dropped = record->dropped.begin();
    int64_t start = 0;
    for (TextStyle& style : record->styles) {
        const int64_t end = start + style.length;
        while (dropped != record->dropped.end() && *dropped < end) {
            --style.length;
            ++dropped;
        }
        start = end;
    }
}

RecordFault ReadStyles(RecordReader& reader, ParagraphBlockRecord* record) {
    const int64_t stored = static_cast<int64_t>(record->symbols.size() + record->dropped.size());
    int32_t count = 0;
    // Styles other than the sole one of an empty block cover one symbol at least.
    RecordFault fault =
        ReadCount(reader, kStyleRecordBytes, static_cast<int32_t>(stored) + 1, &count);
    if (fault != RecordFault::kNone) return fault;
    record->styles.resize(static_cast<size_t>(count));
    int64_t covered = 0;
    for (TextStyle& style : record->styles) {
        fault = ReadStyle(reader, &style);
        if (fault != RecordFault::kNone) return fault;
        covered += style.length;
    }
    if (covered != stored) return RecordFault::kBadValue;
    if (record->styles.empty()) {
        // An empty block keeps one style: the text format.
        TextStyle style;
        style.font = record->formats.textFont;
        style.color = record->formats.textColor;
        record->styles.push_back(style);
    }
    ShortenStylesByDropped(record);
    return RecordFault::kNone;
}

RecordFault ReadObjects(RecordReader& reader, const std::u16string& pictureFolder, int version,
                        int withMetrics, const ExtObjectContext& context,
                        ParagraphBlockRecord* record) {
    // The first object's position: the objects stand on their placeholders, which say it too.
    reader.I32();
    uint32_t type = reader.U32();
    while (reader.Ok() && type != kEndOfObjects) {
        if (type > static_cast<uint32_t>(kLastExtObjectType)) return RecordFault::kUnknownObject;
        if (record->objects.size() >= static_cast<size_t>(kMaxObjects)) {
            return RecordFault::kBadCount;
        }
        std::unique_ptr<ExtObject> object =
            ExtObjectFactory::Instance().Create(static_cast<int>(type), context);
        if (!object) return RecordFault::kUnknownObject;
        if (!object->Load(reader, pictureFolder, version, withMetrics)) {
            return RecordFault::kBadObject;
        }
        record->objects.push_back(std::move(object));
        type = reader.U32();
    }
    return reader.Ok() ? RecordFault::kNone : RecordFault::kShortRecord;
}

RecordFault ReadParagraphs(RecordReader& reader, int version, int alignmentBefore4,
                           ParagraphBlockRecord* record) {
    if (version < RecordVersion::kParagraphRecords) {
        // One paragraph per paragraph end and one more, of the block's alignment.
        const auto ends =
            std::count_if(record->symbols.begin(), record->symbols.end(),
                          [](const TextSymbol& s) { return s.code == kParagraphEnd; });
        record->paragraphs.assign(static_cast<size_t>(ends) + 1,
                                  Text::TParagraphInfo{alignmentBefore4, 1.0f, 0, 0});
        return RecordFault::kNone;
    }
    int32_t count = 0;
    const RecordFault fault =
        ReadCount(reader, ParagraphRecordBytes(version), kMaxSymbols + 1, &count);
    if (fault != RecordFault::kNone) return fault;
    record->paragraphs.resize(static_cast<size_t>(count));
    for (Text::TParagraphInfo& info : record->paragraphs) {
        info.alignment = reader.I32();
        if (version >= RecordVersion::kLineSpacing) info.lineSpacing = ReadFloat(reader);
        if (version >= RecordVersion::kParagraphOffsets) {
            info.leftOffset = reader.I32();
            info.rightOffset = reader.I32();
        }
        if (!reader.Ok()) return RecordFault::kShortRecord;
        if (!IsStorableParagraph(info)) return RecordFault::kBadValue;
    }
    return RecordFault::kNone;
}

struct ReadSettings {
    int version = 0;
    int withCache = 0;
    // Paragraphs of records before version 4 take it.
    int oldAlignment = 0;
    const std::u16string* pictureFolder = nullptr;
    // What new objects take from the block; the record's formats complete it.
    ExtObjectContext objects;
};

RecordFault ReadParagraphBlock(RecordReader& reader, ReadSettings settings,
                               ParagraphBlockRecord* record) {
    RecordFault fault = ReadMagic(reader);
    if (fault == RecordFault::kNone) fault = ReadDefaultFormats(reader, &record->formats);
    if (fault == RecordFault::kNone) fault = ReadSymbols(reader, settings.version, record);
    if (fault == RecordFault::kNone) fault = ReadStyles(reader, record);
    if (fault != RecordFault::kNone) return fault;
    settings.objects.textFont = record->formats.textFont;
    settings.objects.textColor = record->formats.textColor;
    settings.objects.formulaFont = record->formats.formulaFont;
    settings.objects.formulaColor = record->formats.formulaColor;
    fault = ReadObjects(reader, *settings.pictureFolder, settings.version, settings.withCache,
                        settings.objects, record);
    if (fault == RecordFault::kNone) {
        fault = ReadParagraphs(reader, settings.version, settings.oldAlignment, record);
    }
    if (fault == RecordFault::kNone && settings.withCache) {
        fault = ReadLayoutCache(reader, &record->cache);
    }
    return fault;
}

// The objects linked in chain order onto the placeholders, with their distances. Objects
// beyond the last placeholder are dropped; placeholders beyond the last object are left for
// the block's chain repair.
struct PlacedObjects {
    std::unique_ptr<ExtObject> head;
    int firstPosition = 0;
    bool complete = true;
};

PlacedObjects PlaceObjects(const SymbolBuffer& symbols,
                           std::vector<std::unique_ptr<ExtObject>> objects) {
    PlacedObjects placed;
    ExtObject* previous = nullptr;
    int previousPosition = 0;
    size_t next = 0;
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (symbols[i].code != kObjectPlaceholder) continue;
        if (next == objects.size()) {
            placed.complete = false;
            break;
        }
        const int position = static_cast<int>(i);
        std::unique_ptr<ExtObject> object = std::move(objects[next++]);
        object->SetDistanceToNext(0);
        ExtObject* linked = object.get();
        if (previous) {
            previous->SetDistanceToNext(position - previousPosition);
            previous->SetNext(std::move(object));
        } else {
            placed.head = std::move(object);
            placed.firstPosition = position;
        }
        previous = linked;
        previousPosition = position;
    }
    return placed;
}

void WriteSymbols(RecordWriter& writer, int version, const SymbolBuffer& symbols) {
    writer.U32(static_cast<uint32_t>(symbols.size()));
    std::vector<uint8_t> bytes;
    bytes.reserve(symbols.size() * 3);
    for (const TextSymbol& symbol : symbols) {
        bytes.push_back(static_cast<uint8_t>(symbol.code));
        bytes.push_back(static_cast<uint8_t>(symbol.code >> 8));
        if (StoresLevel(version, symbol.code)) bytes.push_back(static_cast<uint8_t>(symbol.level));
    }
    writer.WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void WriteStyles(RecordWriter& writer, const std::vector<TextStyle>& styles) {
    writer.U32(static_cast<uint32_t>(styles.size()));
    for (const TextStyle& style : styles) WriteStyle(writer, style);
}

void WriteObjects(RecordWriter& writer, int version, int withMetrics, int firstPosition,
                  ExtObject* first) {
    writer.I32(first ? firstPosition : 0);
    for (ExtObject* object = first; object && writer.Ok(); object = object->GetNext()) {
        // The last object's distance means nothing to the chain; it is stored as the reader
        // sets it, so that a document read back saves to the same bytes.
        if (!object->GetNext()) object->SetDistanceToNext(0);
        const int type = object->GetType();
        if (type < kFirstExtObjectType || type > kLastExtObjectType) writer.Fail();
        writer.U32(static_cast<uint32_t>(type));
        if (!object->Save(writer, version, withMetrics)) writer.Fail();
    }
    writer.U32(kEndOfObjects);
}

void WriteParagraphs(RecordWriter& writer, int version,
                     const std::vector<Text::TParagraphInfo>& paragraphs) {
    writer.U32(static_cast<uint32_t>(paragraphs.size()));
    for (const Text::TParagraphInfo& info : paragraphs) {
        if (!IsStorableParagraph(info)) writer.Fail();
        writer.I32(info.alignment);
        if (version >= RecordVersion::kLineSpacing) WriteFloat(writer, info.lineSpacing);
        if (version >= RecordVersion::kParagraphOffsets) {
            writer.I32(info.leftOffset);
            writer.I32(info.rightOffset);
        }
    }
}

}  // namespace

int Text::Save(RecordWriter& writer, int version, const PageSetup*, int withLayoutCache) {
    if (!RecordVersion::IsReadable(version)) {
        writer.Fail();
        return 0;
    }
    const int withCache = RecordVersion::CarriesLayoutCache(version, withLayoutCache);
    writer.U8(kTextRecordTag);
    writer.WriteBytes(kMagic, sizeof kMagic);
    writer.U32(kMagicWord);
    WriteDefaultFormats(writer, {textFont_, textColor_, formulaFont_, formulaColor_});
    WriteSymbols(writer, version, symbols_);
    WriteStyles(writer, styles_);
    WriteObjects(writer, version, withCache, firstObjectPos_, firstObject_.get());
    if (version >= RecordVersion::kParagraphRecords) WriteParagraphs(writer, version, paragraphs_);
    if (withCache) {
        const bool current = upToDate_ && dirtyRanges_.empty() && !rebuildObjectChain_;
        WriteLayoutCache(writer, symbols_, current ? lines_ : std::vector<TLineInfo>(),
                         current ? runList_.get() : nullptr);
    }
    // A block whose record did not reach the file is still unsaved.
    if (!writer.Ok()) return 0;
    modified_ = 0;
    return 1;
}

int Text::Load(RecordReader& reader, const std::u16string& pictureFolder, int* headerFlag,
               int version, PageSetup*) {
    RecordNesting nesting;
    ReadSettings settings;
    settings.version = version;
    settings.withCache = headerFlag && *headerFlag ? 1 : 0;
    settings.oldAlignment = owner_ && owner_->IsTableCell() ? 1 : 0;
    settings.pictureFolder = &pictureFolder;
    settings.objects.owner = owner_;
    settings.objects.notation = &notation_;
    settings.objects.rightToLeft = owner_ ? owner_->IsRightToLeft() : 0;
    settings.objects.switchKeyboardForFormulas = switchKeyboardForFormulas_;
    settings.objects.pictureFolder = pictureFolder;
    ParagraphBlockRecord record;
    RecordFault fault = !RecordVersion::IsReadable(version) ? RecordFault::kUnknownVersion
                        : nesting.TooDeep()                 ? RecordFault::kTooDeep
                                            : ReadParagraphBlock(reader, settings, &record);
    // Captions nest no deeper than edits may take them.
    for (const auto& object : record.objects) {
        if (fault == RecordFault::kNone && !HasRoomForCaptions(*object)) {
            fault = RecordFault::kTooDeep;
        }
    }
    Clear();
    if (fault != RecordFault::kNone) {
        // Nothing of a record read in part stays: the block is left as a new one.
        Reset(&textFont_, textColor_, &formulaFont_, formulaColor_);
        SyncParagraphs();
        if (owner_) owner_->NoteLoadFault(fault);
        return 0;
    }
    SetDefaultFonts(&record.formats.textFont, record.formats.textColor, &record.formats.formulaFont,
                    record.formats.formulaColor);
    symbols_ = std::move(record.symbols);
    styles_ = std::move(record.styles);
    paragraphs_ = std::move(record.paragraphs);
    SyncParagraphs();
    PlacedObjects placed = PlaceObjects(symbols_, std::move(record.objects));
    ForgetObjectSelection();
    firstObject_ = std::move(placed.head);
    firstObjectPos_ = placed.firstPosition;
    rebuildObjectChain_ = placed.complete ? 0 : 1;
    if (rebuildObjectChain_) NotePassesDue(kLayoutDue);
    // The stored layout stands when it describes exactly what was read.
    if (placed.complete && record.dropped.empty() &&
        IsConsistentLayoutCache(symbols_, record.cache.lines, record.cache.runs.get())) {
        lines_ = std::move(record.cache.lines);
        ForgetLineCaches();
        runList_ = std::move(record.cache.runs);
        upToDate_ = 1;
    }
    caret_ = 0;
    anchor_ = 0;
    caretAtLineEnd_ = 0;
    modified_ = 0;
    SetCaptionDepth(captionDepth_);
    return 1;
}

}  // namespace Editor
