#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formula/interface/ElementLimits.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/Bytes.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/LimitedStream.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::AppendI32;
using formulatest::HexBytes;
using formulatest::I32;
using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::SymbolFixture;
using formulatest::ToHex;
using Bytes = std::vector<uint8_t>;

constexpr int kVersion = 14;

Bytes Saved(const MESequence& row, bool layout) {
    MemoryStream stream;
    RecordWriter writer(stream);
    EXPECT_TRUE(row.Save(writer, kVersion, layout));
    return stream.TakeData();
}

struct LoadResult {
    std::unique_ptr<MESequence> row;
    bool ok;
};

// Reads a row record from its tag, as a compound element reads its parts; ok only when the
// whole input was the record.
LoadResult Loaded(const Bytes& bytes, bool layout) {
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    auto row = std::make_unique<MESequence>(nullptr);
    const bool loaded = ElementRecord::ReadRow(reader, *row, kVersion, layout);
    EXPECT_EQ(loaded, reader.Ok());
    return {std::move(row), loaded && reader.Remaining() == 0};
}

std::unique_ptr<MESequence> Measured(SymbolFixture& f, std::string_view keys) {
    auto row = std::make_unique<MESequence>(nullptr);
    PlayKeys(*row, keys, nullptr);
    row->Measure(f.dc, f.fonts, nullptr);
    row->SetPosition(5, 7);
    return row;
}

// The start of a row record with layout: the base fields of a row at (0, 0) with the caret,
// then the placeholder width and the anchor.
std::string LayoutHead(int32_t caret, int32_t anchor, int32_t placeholder) {
    std::string hex = "53";
    AppendI32(hex, {0, 0, 8, 16, 4, caret, 8, 0, placeholder, anchor});
    return hex;
}

// A whole row record with layout: the head, both line arrays holding `lines`, the children.
std::string LayoutRow(int32_t caret, int32_t anchor, int32_t placeholder,
                      const std::vector<int32_t>& lines, int32_t count,
                      const std::string& children) {
    std::string hex = LayoutHead(caret, anchor, placeholder);
    for (int k = 0; k < 2; ++k) {
        AppendI32(hex, {static_cast<int32_t>(lines.size())});
        for (int32_t v : lines) AppendI32(hex, {v});
    }
    return hex + " " + I32(count) + " " + children;
}

// A symbol record with layout whose caret is as given.
std::string LayoutSymbol(int32_t caret) {
    std::string hex = "73";
    AppendI32(hex, {0, 0, 10, 20, 5, caret, 5, 0, 0});
    return hex + " 6100";
}

TEST(MESequenceRecordTest, GoldenBytes) {
    SymbolFixture f;
    EXPECT_EQ(ToHex(Saved(MESequence(nullptr), false)), "53 00 00 00 00");
    // With layout: base fields, placeholder width, anchor and two empty line arrays.
    EXPECT_EQ(ToHex(Saved(MESequence(nullptr), true)),
              ToHex(HexBytes("53" + std::string(12 * 8, '0') + "00000000")));

    auto ab = Measured(f, "ab");
    EXPECT_EQ(ToHex(Saved(*ab, false)), "53 02 00 00 00 73 61 00 73 62 00");
    EXPECT_EQ(ToHex(Saved(*ab, true)),
              ToHex(HexBytes("53 05000000 07000000 14000000 14000000 05000000 02000000 14000000 "
                             "00000000  08000000 02000000 00000000 00000000  02000000 "
                             "73 05000000 07000000 0A000000 14000000 05000000 00000000 "
                             "05000000 00000000 00000000 6100 "
                             "73 0F000000 07000000 0A000000 14000000 05000000 00000000 "
                             "05000000 00000000 00000000 6200")));

    // The lines of a row with a break follow the anchor.
    const Bytes lines = Saved(*Measured(f, "a\rb"), true);
    EXPECT_EQ(ToHex(Bytes(lines.begin() + 33, lines.begin() + 33 + 32)),
              ToHex(HexBytes("08000000 03000000 02000000 14000000 14000000 "
                             "02000000 05000000 05000000")));

    // A row inside a row is an element like any other.
    MESequence outer(nullptr);
    auto inner = std::make_unique<MESequence>(nullptr);
    PlayKeys(*inner, "a", nullptr);
    outer.InsertAt(0, std::move(inner));
    EXPECT_EQ(ToHex(Saved(outer, false)), "53 01 00 00 00 53 01 00 00 00 73 61 00");
}

TEST(MESequenceRecordTest, RoundTrips) {
    SymbolFixture f;
    for (const char* keys : {"", "ab", "a\rb<L>", "\u03C0<5:q>x'2", "ab<S-L>"}) {
        for (bool layout : {false, true}) {
            auto original = Measured(f, keys);
            original->SetColor(RGB(1, 2, 3));
            const Bytes bytes = Saved(*original, layout);
            LoadResult read = Loaded(bytes, layout);
            const std::string name = std::string(keys) + (layout ? " with layout" : "");
            ASSERT_TRUE(read.ok) << name;
            EXPECT_EQ(Saved(*read.row, layout), bytes) << name;
            EXPECT_TRUE(read.row->IsEqual(*original)) << name;
            for (int i = 0; i < read.row->GetCount(); ++i) {
                EXPECT_EQ(read.row->GetAt(i)->GetParent(), read.row.get()) << name;
            }
            if (layout) {
                EXPECT_EQ(PrintElement(*read.row), PrintElement(*original)) << name;
                EXPECT_EQ(read.row->GetLineAscents(), original->GetLineAscents()) << name;
                EXPECT_EQ(read.row->GetColor(), RGB(1, 2, 3)) << name;
            } else {
                // Without layout the caret starts at the row's start.
                EXPECT_EQ(read.row->GetCaret(), 0) << name;
                EXPECT_EQ(read.row->GetAnchor(), 0) << name;
            }
        }
    }
}

TEST(MESequenceRecordTest, EveryPrefixFails) {
    SymbolFixture f;
    for (bool layout : {false, true}) {
        const Bytes bytes = Saved(*Measured(f, "a\rb<5:q>"), layout);
        for (size_t n = 0; n < bytes.size(); ++n) {
            EXPECT_FALSE(Loaded(Bytes(bytes.begin(), bytes.begin() + n), layout).ok)
                << n << (layout ? " with layout" : "");
        }
    }
}

TEST(MESequenceRecordTest, BadRecordsFail) {
    struct Case {
        const char* name;
        std::string hex;
        bool layout;
        bool ok;
    };
    const std::string a = "73 6100";
    const std::vector<Case> cases = {
        {"valid", "53 01000000 " + a, false, true},
        {"no 'S'", "58 01000000 " + a, false, false},
        {"child tag 'C'", "53 01000000 43 6100", false, false},
        {"child tag 'z'", "53 01000000 7A 6100", false, false},
        {"tag below the range", "53 01000000 40 6100", false, false},
        // In the range of element tags, but no class of this build has it.
        {"tag of a class not present", "53 01000000 44 53 00000000", false, false},
        {"huge child count", "53 FFFFFF7F " + a, false, false},
        {"negative child count", "53 FFFFFFFF " + a, false, false},
        {"more children than bytes", "53 02000000 " + a, false, false},
        {"short nested row", "53 01000000 53 01000000 73", false, false},
        {"huge line count", LayoutHead(0, 0, 8) + " FFFFFF7F", true, false},
        // Carets and anchors: a caret beyond the end is pulled back with the anchor.
        {"layout valid", LayoutRow(0, 0, 8, {}, 0, ""), true, true},
        {"caret beyond the end", LayoutRow(5, 1, 8, {}, 0, ""), true, true},
        {"negative caret", LayoutRow(-1, 0, 8, {}, 0, ""), true, false},
        {"negative anchor", LayoutRow(0, -1, 8, {}, 0, ""), true, false},
        {"anchor beyond the end", LayoutRow(0, 3, 8, {}, 0, ""), true, false},
        {"placeholder out of range", LayoutRow(0, 0, 1 << 29, {}, 0, ""), true, false},
        {"line out of range", LayoutRow(0, 0, 8, {1 << 29}, 0, ""), true, false},
        // A symbol's caret stands before or after it.
        {"child symbol", LayoutRow(0, 0, 8, {}, 1, LayoutSymbol(1)), true, true},
        {"child caret inside a symbol", LayoutRow(0, 0, 8, {}, 1, LayoutSymbol(2)), true, false},
    };
    for (const Case& c : cases) {
        LoadResult read = Loaded(HexBytes(c.hex), c.layout);
        EXPECT_EQ(read.ok, c.ok) << c.name;
        if (c.ok) {
            EXPECT_LE(read.row->GetCaret(), read.row->GetCount()) << c.name;
            EXPECT_LE(read.row->GetAnchor(), read.row->GetCount()) << c.name;
        }
    }
}

// Rows nested in rows, the innermost holding one symbol.
Bytes Nested(int depth) {
    Bytes bytes;
    for (int i = 0; i <= depth; ++i) {
        for (uint8_t b : {0x53, 0x01, 0x00, 0x00, 0x00}) bytes.push_back(b);
    }
    for (uint8_t b : {0x73, 0x61, 0x00}) bytes.push_back(b);
    return bytes;
}

TEST(MESequenceRecordTest, NestingIsCapped) {
    // The innermost row lies `depth` levels below the root.
    const int deepest = ElementLimits::kMaxNestingDepth - 1;
    EXPECT_TRUE(Loaded(Nested(deepest), false).ok);
    EXPECT_FALSE(Loaded(Nested(deepest + 1), false).ok);
    // Far deeper than the stack would take: fails at the cap, not by overflowing.
    EXPECT_FALSE(Loaded(Nested(200000), false).ok);

    // A row too deep to hold elements measures as empty and recognises nothing. Editing never
    // puts one there; the building block that does not ask the limits does.
    LoadResult read = Loaded(Nested(deepest), false);
    MESequence* innermost = read.row.get();
    while (auto* inner = dynamic_cast<MESequence*>(innermost->GetAt(0))) innermost = inner;
    auto deeper = std::make_unique<MESequence>(nullptr);
    PlayKeys(*deeper, "pi", nullptr);
    deeper->SetParent(innermost);
    MESequence* tooDeep = deeper.get();
    innermost->Append(std::move(deeper));
    SymbolFixture f;
    read.row->RecognizeFunctionNames(nullptr);
    EXPECT_EQ(PrintElement(*tooDeep), "S[p,i|]");
    read.row->Measure(f.dc, f.fonts, nullptr);
    EXPECT_EQ(tooDeep->GetWidth(), tooDeep->GetPlaceholderWidth());
}

TEST(MESequenceRecordTest, ElementsByTag) {
    MemoryStream stream(HexBytes("73 7800 53 00000000 54"));
    RecordReader reader(stream);
    MESequence parent(nullptr);
    auto symbol = ElementRecord::ReadElement(reader, &parent, kVersion, false);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(PrintElement(*symbol), "x");
    EXPECT_EQ(symbol->GetParent(), &parent);
    auto row = ElementRecord::ReadElement(reader, &parent, kVersion, false);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetType(), 14);
    // 'T' opens a trigonometric function, whose record is cut short here.
    EXPECT_EQ(ElementRecord::ReadElement(reader, &parent, kVersion, false), nullptr);
    EXPECT_FALSE(reader.Ok());
}

TEST(MESequenceRecordTest, FailedWritesAreReported) {
    SymbolFixture f;
    for (bool layout : {false, true}) {
        auto row = Measured(f, "a\rb");
        const size_t size = Saved(*row, layout).size();
        for (size_t capacity = 0; capacity < size; ++capacity) {
            formulatest::LimitedStream stream(static_cast<int64_t>(capacity));
            RecordWriter writer(stream);
            EXPECT_FALSE(row->Save(writer, kVersion, layout)) << capacity;
        }
    }
}

}  // namespace
