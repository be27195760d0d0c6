#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "document/flow/ExtObjectFactory.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/DocumentPrinter.h"
#include "support/HandLayout.h"
#include "support/LayoutRecordBytes.h"
#include "support/LimitedStream.h"
#include "support/ProbeObject.h"

namespace {

using documenttest::BuildLayout;
using documenttest::LoadBytes;
using documenttest::PrintLayout;
using documenttest::SaveBytes;
using Editor::Layout;
using Editor::RecordFault;
using Editor::Text;

// Where the fields of the empty version-14 document with a 23-unit banner stand.
constexpr size_t kRecordCount = 0;
constexpr size_t kVersion = 5;
constexpr size_t kHeaderFlag = 56;
constexpr size_t kTextTag = 81;
constexpr size_t kMagic = 82;
constexpr size_t kSymbolCount = 285;
constexpr size_t kStyleCount = 289;
constexpr size_t kStyleFontHeight = 293;
constexpr size_t kStyleLength = 293 + 96;
constexpr size_t kFirstObjectType = 405;
constexpr size_t kParagraphCount = 409;
constexpr size_t kLineSpacing = 417;
constexpr size_t kLeftOffset = 421;
constexpr size_t kLayoutFontHeight = 429;

Text* TextAt(Layout& layout, int i) {
    return static_cast<Text*>(layout.GetElement(i));
}

std::vector<uint8_t> EmptyDocument() {
    Layout layout(nullptr, nullptr, 0, 0);
    return SaveBytes(layout);
}

void PatchU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// A layout in use, whose content and carets a load replaces.
std::unique_ptr<Layout> UsedLayout() {
    return BuildLayout(R"("a" T1x1 "b" T2x1 "cd|")");
}

// After any load, failed or not, the layout holds its invariants.
void ExpectSound(Layout& layout, const std::string& what) {
    EXPECT_EQ(Editor::CheckLayoutInvariants(layout), "") << what;
}

// A valid record with one u32 field replaced, and the fault its load must answer.
struct PatchCase {
    const char* name;
    size_t at;
    uint32_t value;
    RecordFault fault;
};

// Each patched record fails with its fault into a used layout, which then holds its
// invariants and, when given, prints as expected.
void ExpectPatchesFail(const std::vector<uint8_t>& valid, const std::vector<PatchCase>& cases,
                       const char* printed = nullptr) {
    for (const PatchCase& c : cases) {
        std::vector<uint8_t> bytes = valid;
        PatchU32(bytes, c.at, c.value);
        auto layout = UsedLayout();
        const documenttest::LoadOutcome outcome = LoadBytes(*layout, bytes);
        EXPECT_EQ(outcome.result, 0) << c.name;
        EXPECT_EQ(outcome.fault, c.fault) << c.name;
        if (printed) {
            EXPECT_EQ(PrintLayout(*layout), printed) << c.name;
        }
        ExpectSound(*layout, c.name);
    }
}

TEST(HostileRecordTest, PatchedFieldsFailCleanly) {
    documenttest::RegisterProbeObjectClasses();
    ExpectPatchesFail(
        EmptyDocument(),
        {
            {"no records", kRecordCount, 0, RecordFault::kNoBlocks},
            {"a huge record count", kRecordCount, 0x7FFFFFFF, RecordFault::kBadCount},
            {"a count beyond 31 bits", kRecordCount, 0xFFFFFFFF, RecordFault::kBadCount},
            {"version 0", kVersion, 0, RecordFault::kUnknownVersion},
            {"version 15", kVersion, 15, RecordFault::kUnknownVersion},
            {"version -1", kVersion, 0xFFFFFFFF, RecordFault::kUnknownVersion},
            {"a huge symbol count", kSymbolCount, 0x7FFFFFFF, RecordFault::kBadCount},
            {"a negative symbol count", kSymbolCount, 0x80000000, RecordFault::kBadCount},
            {"a huge style count", kStyleCount, 0x10000000, RecordFault::kBadCount},
            {"a font height of INT_MIN", kStyleFontHeight, 0x80000000, RecordFault::kBadValue},
            {"styles longer than the symbols", kStyleLength, 5, RecordFault::kBadValue},
            {"a negative style length", kStyleLength, 0xFFFFFFFF, RecordFault::kBadValue},
            {"object type 7", kFirstObjectType, 7, RecordFault::kUnknownObject},
            {"object type -1", kFirstObjectType, 0xFFFFFFFF, RecordFault::kUnknownObject},
            {"a huge paragraph count", kParagraphCount, 0x7FFFFFFF, RecordFault::kBadCount},
            {"a line spacing of NaN", kLineSpacing, std::bit_cast<uint32_t>(NAN),
             RecordFault::kBadValue},
            {"an infinite line spacing", kLineSpacing, std::bit_cast<uint32_t>(INFINITY),
             RecordFault::kBadValue},
            {"a negative line spacing", kLineSpacing, std::bit_cast<uint32_t>(-1.0f),
             RecordFault::kBadValue},
            {"a line spacing of 1000", kLineSpacing, std::bit_cast<uint32_t>(1000.0f),
             RecordFault::kBadValue},
            {"a negative left offset", kLeftOffset, 0xFFFFFFFF, RecordFault::kBadValue},
            {"a left offset of a kilometre", kLeftOffset, 1 << 30, RecordFault::kBadValue},
            {"a layout font height of INT_MIN", kLayoutFontHeight, 0x80000000,
             RecordFault::kBadValue},
        });
    // A flag that promises a cache the blocks do not carry.
    std::vector<uint8_t> bytes = EmptyDocument();
    bytes[kHeaderFlag] = 1;
    auto layout = UsedLayout();
    EXPECT_EQ(LoadBytes(*layout, bytes).result, 0);
    ExpectSound(*layout, "flag without cache");
}

TEST(HostileRecordTest, UnknownTagsAndMisplacedHeadersFail) {
    struct Case {
        const char* name;
        size_t at;
        uint8_t value;
        RecordFault fault;
    };
    const Case cases[] = {
        {"an unknown block tag", kTextTag, 'x', RecordFault::kUnknownBlock},
        {"a second header", kTextTag, 'h', RecordFault::kMisplacedHeader},
        {"a magic that differs in one byte", kMagic + 6, 'E', RecordFault::kBadMagic},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = EmptyDocument();
        bytes[c.at] = c.value;
        auto layout = UsedLayout();
        const documenttest::LoadOutcome outcome = LoadBytes(*layout, bytes);
        EXPECT_EQ(outcome.result, 0) << c.name;
        EXPECT_EQ(outcome.fault, c.fault) << c.name;
        EXPECT_EQ(PrintLayout(*layout), R"("|")") << c.name;
        ExpectSound(*layout, c.name);
    }
    // A bad magic fails before anything after it is read.
    std::vector<uint8_t> bytes = EmptyDocument();
    bytes[kMagic] = 'Z';
    Layout layout(nullptr, nullptr, 0, 0);
    EXPECT_EQ(LoadBytes(layout, bytes).left, static_cast<int64_t>(bytes.size() - kMagic - 7));
}

TEST(HostileRecordTest, CellLayoutRefusesAHeader) {
    Layout owner(nullptr, nullptr, 0, 0);
    Editor::Table table(&owner, nullptr, 0, 0, 1);
    table.BuildGrid(1, 1);
    Layout& cell = *table.GetCellAt(0);
    std::vector<uint8_t> bytes = EmptyDocument();
    // A cell's record has no header, and the root's count counted it.
    EXPECT_EQ(LoadBytes(cell, bytes).result, 0);
    EXPECT_EQ(owner.GetLoadFault(), RecordFault::kMisplacedHeader);
    ExpectSound(cell, "cell");
    EXPECT_EQ(PrintLayout(cell), R"("|")");
}

// A small file with every part a record can hold: a header with the cache flag, symbols,
// styles, an object, paragraphs and the layout cache, and the layout's formats.
std::vector<uint8_t> SmallValidFile() {
    documenttest::RegisterProbeObjectClasses();
    auto layout = BuildLayout(
        "\"a{2}\xC2\xB6"
        "b\"");
    documenttest::LayOutByHand(*layout, 0, {1, 1, 1, 1}, {3, 1});
    return SaveBytes(*layout, 14, 1);
}

TEST(HostileRecordTest, EveryPrefixOfAValidFileFailsCleanly) {
    const std::vector<uint8_t> bytes = SmallValidFile();
    for (size_t length = 0; length < bytes.size(); ++length) {
        auto layout = UsedLayout();
        const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(length));
        const documenttest::LoadOutcome outcome = LoadBytes(*layout, prefix);
        ASSERT_EQ(outcome.result, 0) << length;
        EXPECT_NE(outcome.fault, RecordFault::kNone) << length;
        ExpectSound(*layout, "prefix of " + std::to_string(length));
    }
    auto layout = UsedLayout();
    ASSERT_EQ(LoadBytes(*layout, bytes).result, 1);
    EXPECT_EQ(PrintLayout(*layout),
              "\"|a{2}\xC2\xB6"
              "b\"");
    EXPECT_EQ(TextAt(*layout, 0)->GetLineCount(), 2);
}

// The small valid file with its cache patched: the file reads, the cache is dropped.
TEST(HostileRecordTest, CacheThatDoesNotMatchItsTextIsDropped) {
    const std::vector<uint8_t> valid = SmallValidFile();
    // Cache: line count, two lines, then the runs; the layout's formats follow.
    const size_t runBytes = 1 + 4 + 112 + 4;
    const size_t cacheEnd = valid.size() - 192;
    const size_t lines = cacheEnd - 1 - 1 - 4 * runBytes - 64;
    const size_t firstRun = lines + 64;
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"a run longer than the text", firstRun + 1, 2},
        {"a line ending beyond the text", lines + 16, 9},
        {"line ends falling", lines + 32 + 16, 1},
        {"an ends-paragraph flag of 7", lines + 24, 7},
        {"a run in a font of INT_MIN", firstRun + 5, 0x80000000},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = valid;
        PatchU32(bytes, c.at, c.value);
        auto layout = UsedLayout();
        const documenttest::LoadOutcome outcome = LoadBytes(*layout, bytes);
        EXPECT_EQ(outcome.result, 1) << c.name;
        EXPECT_EQ(TextAt(*layout, 0)->GetLineCount(), 0) << c.name;
        EXPECT_EQ(TextAt(*layout, 0)->GetRunList(), nullptr) << c.name;
        ExpectSound(*layout, c.name);
    }
    // Framing that breaks fails the block.
    const struct {
        const char* name;
        size_t at;
        uint8_t value;
    } framing[] = {
        {"an unknown tag after a run", firstRun + runBytes, 'Q'},
        {"no run after a change of line", firstRun + 3 * runBytes + 1, 0},
        {"an unknown end byte", cacheEnd - 1, 'R'},
    };
    for (const auto& c : framing) {
        std::vector<uint8_t> bytes = valid;
        bytes[c.at] = c.value;
        auto layout = UsedLayout();
        const documenttest::LoadOutcome outcome = LoadBytes(*layout, bytes);
        EXPECT_EQ(outcome.result, 0) << c.name;
        ExpectSound(*layout, c.name);
    }
    std::vector<uint8_t> bytes = valid;
    PatchU32(bytes, lines - 4, 0x7FFFFFFF);
    auto layout = UsedLayout();
    EXPECT_EQ(LoadBytes(*layout, bytes).fault, RecordFault::kBadCount);
}

// A hand-made paragraph block record: symbols, one style over them, objects of type 2 in the
// chain as given.
std::vector<uint8_t> DocumentOf(const std::u16string& symbols, int objects) {
    documenttest::RegisterProbeObjectClasses();
    Layout layout(nullptr, nullptr, 0, 0);
    Text& text = *TextAt(layout, 0);
    for (char16_t c : symbols) text.AppendSymbol(c, 0);
    text.GetStyle(0)->length = static_cast<int>(symbols.size());
    text.SyncParagraphs();
    documenttest::ChainProbeObjects(text, std::vector<int>(static_cast<size_t>(objects), 2));
    // Stored positions are not trusted: the objects go onto the placeholders.
    if (objects > 0) text.SetFirstObjectPos(99);
    return SaveBytes(layout);
}

TEST(HostileRecordTest, ContentAParagraphCannotHoldIsMended) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::u16string symbols;
        int objects;
        std::string printed;
        bool chainRepair;
    };
    const Case cases[] = {
        {"line feeds dropped", u"a\nb\n"s, 0, R"("|ab")", false},
        {"objects after a line feed", u"\n\0x\0"s, 2, R"("|{2}x{2}")", false},
        {"an object too many", u"a\0"s, 2, R"("|a{2}")", false},
        {"an object too few", u"\0\0"s, 1, R"("|{2}{?}")", true},
    };
    for (const Case& c : cases) {
        auto layout = UsedLayout();
        ASSERT_EQ(LoadBytes(*layout, DocumentOf(c.symbols, c.objects)).result, 1) << c.name;
        EXPECT_EQ(PrintLayout(*layout), c.printed) << c.name;
        Text& text = *TextAt(*layout, 0);
        EXPECT_EQ(text.GetStyle(0)->length, text.GetSymbolCount()) << c.name;
        EXPECT_EQ(text.NeedsObjectChainRebuild(), c.chainRepair) << c.name;
        ExpectSound(*layout, c.name);
    }
}

TEST(HostileRecordTest, FailedWritesAreReported) {
    documenttest::RegisterProbeObjectClasses();
    auto layout = BuildLayout(
        "\"a{2}\xC2\xB6"
        "b\"");
    const size_t size = SaveBytes(*layout, 14, 0, u"").size();
    for (size_t room = 0; room < size; ++room) {
        TextAt(*layout, 0)->SetModified(1);
        formulatest::LimitedStream disk(static_cast<int64_t>(room));
        RecordWriter writer(disk);
        EXPECT_EQ(layout->Save(writer, u"", 14, nullptr, 0), 0) << room;
        // A block whose own record did not reach the disk is still unsaved.
        if (room < size - 192) {
            EXPECT_TRUE(TextAt(*layout, 0)->IsModified()) << room;
        }
    }
}

TEST(HostileRecordTest, ValuesNoReaderTakesAreNotWritten) {
    auto layout = BuildLayout(R"("ab")");
    TextAt(*layout, 0)->GetStyle(0)->font.lfHeight = INT32_MIN;
    EXPECT_TRUE(SaveBytes(*layout).empty());
    layout = BuildLayout(R"("ab")");
    TextAt(*layout, 0)->SetParagraph(0, {0, NAN, 0, 0});
    EXPECT_TRUE(SaveBytes(*layout).empty());
}

// An object with a caption of its own, read and written inside its record, as captioned
// objects are: the way records nest without tables.
class CaptionProbe : public documenttest::ProbeObject {
public:
    explicit CaptionProbe(Layout* owner)
        : ProbeObject(Editor::kAxisObject),
          caption_(std::make_unique<Text>(owner, nullptr, 0, 0)) {}
    Text& Caption() { return *caption_; }
    int Save(RecordWriter& writer, int version, int withMetrics) const override {
        return ExtObject::Save(writer, version, withMetrics) &&
               caption_->Save(writer, version, nullptr, withMetrics);
    }
    int Load(RecordReader& reader, const std::u16string& folder, int version,
             int withMetrics) override {
        int flag = withMetrics;
        return ExtObject::Load(reader, folder, version, withMetrics) && reader.U8() == 't' &&
               caption_->Load(reader, folder, &flag, version, nullptr);
    }

private:
    std::unique_ptr<Text> caption_;
};

// Each caption holds the next captioned object, depth times.
void NestCaptions(Layout& layout, Text& text, int depth) {
    Text* at = &text;
    for (int i = 0; i < depth; ++i) {
        at->AppendSymbol(Editor::kObjectPlaceholder, 0);
        at->GetStyle(0)->length = 1;
        auto object = std::make_unique<CaptionProbe>(&layout);
        Text* inner = &object->Caption();
        at->SetFirstObject(std::move(object));
        at->SetFirstObjectPos(0);
        at = inner;
    }
}

TEST(HostileRecordTest, NestingIsCapped) {
    Editor::ExtObjectFactory::Instance().Register(
        Editor::kAxisObject, [](const Editor::ExtObjectContext& context) {
            return std::unique_ptr<Editor::ExtObject>(new CaptionProbe(context.owner));
        });
    for (int depth : {20, 64, 65, 200}) {
        Layout layout(nullptr, nullptr, 0, 0);
        NestCaptions(layout, *TextAt(layout, 0), depth);
        const std::vector<uint8_t> bytes = SaveBytes(layout);
        ASSERT_FALSE(bytes.empty());
        auto read = UsedLayout();
        const documenttest::LoadOutcome outcome = LoadBytes(*read, bytes);
        // A root layout and its block, then one record per caption.
        const bool fits = depth + 2 <= 2 * 32 + 2;
        EXPECT_EQ(outcome.result, fits ? 1 : 0) << depth;
        EXPECT_EQ(outcome.fault, fits ? RecordFault::kNone : RecordFault::kTooDeep) << depth;
        ExpectSound(*read, "depth " + std::to_string(depth));
        if (fits) {
            EXPECT_EQ(SaveBytes(*read), bytes) << depth;
        }
    }
    documenttest::RegisterProbeObjectClasses();
}

// A document with a table between two paragraph blocks; the table's record starts after the
// header and the first block.
struct TableDocument {
    std::vector<uint8_t> bytes;
    size_t table = 0;
    // Where the last block's record starts, after the table's.
    size_t afterTable = 0;
};

TableDocument SmallTableFile() {
    auto layout = BuildLayout(R"("a" T2x1["x"/"y"] "b")");
    TableDocument file;
    file.bytes = SaveBytes(*layout);
    Layout first(nullptr, nullptr, 0, 0);
    TextAt(first, 0)->AppendSymbol(u'a', 0);
    TextAt(first, 0)->GetStyle(0)->length = 1;
    // The same header and first block, with the record count of a one-block document.
    file.table = SaveBytes(first).size() - 192;
    // The last block's record is as long as the first's.
    file.afterTable = file.bytes.size() - 192 - (file.table - kTextTag);
    return file;
}

TEST(HostileRecordTest, EveryPrefixOfAFileWithATableFailsCleanly) {
    const std::vector<uint8_t> bytes = SmallTableFile().bytes;
    for (size_t length = 0; length < bytes.size(); ++length) {
        auto layout = UsedLayout();
        const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(length));
        const documenttest::LoadOutcome outcome = LoadBytes(*layout, prefix);
        ASSERT_EQ(outcome.result, 0) << length;
        ExpectSound(*layout, "prefix of " + std::to_string(length));
    }
    auto layout = UsedLayout();
    ASSERT_EQ(LoadBytes(*layout, bytes).result, 1);
    // The caret of the used layout, clamped to the blocks read.
    EXPECT_EQ(PrintLayout(*layout), R"("a" T2x1["x"/"y"] "|b")");
}

TEST(HostileRecordTest, TableFieldsOutOfRangeFailCleanly) {
    const TableDocument file = SmallTableFile();
    ASSERT_EQ(file.bytes[file.table], 'T');
    const size_t columns = file.table + 5;
    const size_t rows = file.table + 9;
    // The second column's width, the alignment and the fit flag end the table's record.
    ASSERT_EQ(file.bytes[file.afterTable], 't');
    const size_t alignment = file.afterTable - 5;
    const size_t secondWidth = alignment - 4;
    // The block read before the table stays; the table read in part goes.
    ExpectPatchesFail(
        file.bytes,
        {
            {"no columns", columns, 0, RecordFault::kBadCount},
            {"no rows", rows, 0, RecordFault::kBadCount},
            {"columns beyond a table's side", columns, 1 << 13, RecordFault::kBadCount},
            {"more cells than the record holds", rows, 1000, RecordFault::kBadCount},
            {"a negative column width", secondWidth, 0xFFFFFFFF, RecordFault::kBadValue},
            {"a column of kilometres", secondWidth, 1 << 30, RecordFault::kBadValue},
            {"alignment 7", alignment, 7, RecordFault::kBadValue},
        },
        R"("|a")");
}

TEST(HostileRecordTest, TableReadInPartKeepsAFullGrid) {
    const TableDocument file = SmallTableFile();
    // The table's record, cut inside its first cell.
    const std::vector<uint8_t> cut(file.bytes.begin() + static_cast<long>(file.table) + 1,
                                   file.bytes.begin() + static_cast<long>(file.table) + 13 + 300);
    Layout owner(nullptr, nullptr, 0, 0);
    Editor::Table table(&owner, nullptr, 0, 0, 1);
    MemoryStream stream(cut.data(), cut.size());
    RecordReader reader(stream);
    int flag = 0;
    EXPECT_EQ(table.Load(reader, u"", &flag, 14, nullptr), 0);
    EXPECT_EQ(table.GetColumnCount(), 2);
    EXPECT_EQ(table.GetCellCount(), 2);
    EXPECT_EQ(table.GetColumnWidths().size(), 2u);
    for (int i = 0; i < table.GetCellCount(); ++i) {
        ExpectSound(*table.GetCellAt(i), "cell " + std::to_string(i));
    }
}

}  // namespace
