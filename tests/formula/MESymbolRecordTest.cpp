/*
 * Checks the byte record of a symbol in both directions. Saved turns a symbol into bytes, Loaded
 * parses bytes into a fresh symbol, and the tests compare exact bytes, printed forms and success
 * flags. A record comes with or without layout, and nothing in its bytes says which, so writer and
 * reader must be given the same flag. After the exact bytes and the round trips come the failures:
 * input cut short, output streams that fill up and layout values out of range.
 */
#include <gtest/gtest.h>

#include "formula/row/MESymbol.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/Bytes.h"
#include "support/ElementPrinter.h"
#include "support/LimitedStream.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::HexBytes;
using formulatest::PrintElement;
using formulatest::SymbolFixture;
using formulatest::ToHex;

constexpr int kVersion = 14;

std::unique_ptr<MESymbol> Symbol(char16_t code, int style) {
    auto symbol = std::make_unique<MESymbol>(nullptr);
    symbol->SetCode(code);
    symbol->SetStyle(style);
    return symbol;
}

std::vector<uint8_t> Saved(const MESymbol& symbol, bool layout) {
    MemoryStream stream;
    RecordWriter writer(stream);
    // A failed expectation does not end the helper, so whatever was written up to the failure is
    // still returned to the test.
    EXPECT_TRUE(symbol.Save(writer, kVersion, layout));
    return stream.TakeData();
}

// Loads a record the way the row's loader does: the tag byte is read first.
std::unique_ptr<MESymbol> Loaded(const std::vector<uint8_t>& bytes, bool layout,
                                 bool* ok = nullptr) {
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    auto symbol = std::make_unique<MESymbol>(nullptr);
    const bool tag = reader.U8() == MESymbol::kRecordTag;
    // With a wrong tag the short-circuit skips Load, and the symbol stays as constructed.
    const bool loaded = tag && symbol->Load(reader, kVersion, layout);
    // Leftover bytes count as failure too; otherwise a Load that stops too early would pass
    // unnoticed.
    if (ok) *ok = loaded && reader.Remaining() == 0;
    return symbol;
}

TEST(MESymbolRecordTest, GoldenBytes) {
    // The Greek 'a' without layout: tag, 0, the style, the code.
    EXPECT_EQ(ToHex(Saved(*Symbol(u'a', 5), false)), "73 00 00 05 00 00 00 61 00");
    // Style 0 takes the short form, the code right after the tag. Any other style puts a zero code
    // unit there first, which tells the reader that a four-byte style follows.
    EXPECT_EQ(ToHex(Saved(*Symbol(u'a', 0), false)), "73 61 00");
    EXPECT_EQ(ToHex(Saved(*Symbol(0, 9), false)), "73 00 00 09 00 00 00");
    // Style 2 has a fixed glyph, so the q is dropped: the record ends after the style, 7 bytes
    // instead of the 9 of a style that keeps its code.
    EXPECT_EQ(ToHex(Saved(*Symbol(u'q', 2), false)), "73 00 00 02 00 00 00");
    EXPECT_EQ(ToHex(Saved(*Symbol(0, 254), false)), "73 00 00 FE 00 00 00");
    EXPECT_EQ(ToHex(Saved(*Symbol(1, 11), false)), "73 00 00 0B 00 00 00 01 00");

    // With layout: the base fields and the shift come first.
    SymbolFixture f;
    auto x = f.Measured(u'x', 0);
    x->SetPosition(3, 4);
    x->SetColor(RGB(1, 2, 3));
    x->CaretToEnd();
    // After the tag come eight four-byte little-endian fields, among them x 3, y 4, width 0A, the
    // caret 1 as the sixth and the colour last. Then follow the shift and the code, 1 + 32 + 4 + 2
    // = 39 bytes.
    EXPECT_EQ(ToHex(Saved(*x, true)),
              ToHex(HexBytes("73 03000000 04000000 0A000000 14000000 05000000 01000000 "
                             "05000000 01020300 00000000 7800")));
    auto pi = f.Measured(0, 3);
    const std::vector<uint8_t> piBytes = Saved(*pi, true);
    // The tag and the eight base fields take 1 + 8 * 4 = 33 bytes, so the comparison starts at the
    // shift: FC FF FF FF is -4. The zero unit and style 3 follow as they do without layout.
    EXPECT_EQ(ToHex({piBytes.begin() + 33, piBytes.end()}), "FC FF FF FF 00 00 03 00 00 00");
}

TEST(MESymbolRecordTest, RoundTripsWithAndWithoutLayout) {
    struct Case {
        char16_t code;
        int style;
        const char* after;  // the symbol read back
    };
    const Case cases[] = {
        {u'x', 0, "x"},
        {u':', 0, ":"},
        {0, 0, ""},
        {MESymbol::kLineBreak, 0, "\\r"},
        // The fixed glyphs are stored without their code.
        {0, 1, "{1}"},
        {u'q', 2, "{2}"},
        {0, 3, "{3}"},
        {0, 4, "{4}"},
        {u'a', 5, "a{5}"},
        {0x222B, 6, "\xE2\x88\xAB{6}"},
        {u'R', 7, "R{7}"},
        {u'N', 8, "N{8}"},
        {0, 9, "{9}"},
        {0, 10, "{10}"},
        // Markers keep the code that says whether they open or close a script.
        {1, 11, "\x01{11}"},
        {2, 12, "\x02{12}"},
        {u'z', 200, "z{200}"},
        {u'z', 254, "{254}"},
        {0, 255, "{255}"},
        // A plain multiplication sign comes back in its own face.
        {0x00D7, 0, "\xC3\x97{6}"},
    };
    SymbolFixture f;
    for (bool layout : {false, true}) {
        for (const Case& c : cases) {
            auto original = f.Measured(c.code, c.style);
            original->SetPosition(7, 8);
            original->SetColor(RGB(10, 20, 30));
            bool ok = false;
            const auto read = Loaded(Saved(*original, layout), layout, &ok);
            const std::string name = PrintElement(*original) + (layout ? " with layout" : "");
            EXPECT_TRUE(ok) << name;
            EXPECT_EQ(PrintElement(*read), c.after) << name;
            // A record without layout carries none of these values, so the symbol read back must
            // show the defaults of a new one, not those of the original.
            EXPECT_EQ(read->GetBaselineShift(), layout ? original->GetBaselineShift() : 0) << name;
            EXPECT_EQ(read->GetWidth(), layout ? original->GetWidth() : 0) << name;
            EXPECT_EQ(read->GetColor(), layout ? original->GetColor() : 0u) << name;
            EXPECT_EQ(read->GetX(), layout ? original->GetX() : 0) << name;
        }
    }
}

TEST(MESymbolRecordTest, TruncatedRecordsFailAndLeaveTheSymbol) {
    SymbolFixture f;
    for (bool layout : {false, true}) {
        // One symbol for each form of the record: the code alone, style and code, style alone.
        // Without layout they take 3, 9 and 7 bytes.
        for (auto [code, style] : {std::pair<char16_t, int>{u'x', 0}, {u'a', 5}, {0, 9}}) {
            const std::vector<uint8_t> bytes = Saved(*f.Measured(code, style), layout);
            // Starting at 1 keeps the tag, so each failure comes from Load itself. Cut to 7 bytes,
            // the record of style 5 must fail for want of its code, although 7 bytes are a whole
            // record for style 9.
            for (size_t n = 1; n < bytes.size(); ++n) {
                // Starts as true so that the check below also proves that Loaded has set it.
                bool ok = true;
                const auto read =
                    Loaded(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n), layout, &ok);
                EXPECT_FALSE(ok) << n;
                // Load may not leave half a result: even when the style was read and only the code
                // is missing, both still have their initial 0.
                EXPECT_EQ(read->GetCode(), 0) << n;
                EXPECT_EQ(read->GetStyle(), 0) << n;
            }
        }
    }
}

TEST(MESymbolRecordTest, FailedWritesAreReported) {
    SymbolFixture f;
    for (bool layout : {false, true}) {
        const auto greek = f.Measured(u'a', 5);
        const size_t size = Saved(*greek, layout).size();
        // Stops one short of the full size, so there is always at least one byte that does not
        // fit. Without layout that means capacities 0 to 8 for a record of 9 bytes.
        for (size_t capacity = 0; capacity < size; ++capacity) {
            formulatest::LimitedStream stream(static_cast<int64_t>(capacity));
            RecordWriter writer(stream);
            EXPECT_FALSE(greek->Save(writer, kVersion, layout)) << capacity;
        }
    }
}

TEST(MESymbolRecordTest, CorruptLayoutValuesFail) {
    // Writes a complete record of a plain x by hand, with only the caret and the shift open. As no
    // byte is missing, a rejection can only come from one of these two values.
    auto layoutRecord = [](int32_t caret, int32_t shift) {
        MemoryStream stream;
        RecordWriter writer(stream);
        writer.U8('s');
        for (int32_t v : {0, 0, 10, 16, 4, caret, 5, 0}) writer.I32(v);
        writer.I32(shift);
        writer.Char16(u'x');
        return stream.TakeData();
    };
    struct Case {
        const char* name;
        int32_t caret, shift;
        bool ok;
    };
    // A symbol has just two caret places, 0 before it and 1 after it, so 2 and -1 are refused. A
    // negative shift is valid in itself, as -4 shows; only the extreme value fails.
    const Case cases[] = {
        {"caret before", 0, 0, true},
        {"caret after", 1, -4, true},
        {"caret inside a leaf", 2, 0, false},
        {"negative caret", -1, 0, false},
        {"shift out of range", 0, INT32_MIN, false},
    };
    for (const Case& c : cases) {
        bool ok = false;
        Loaded(layoutRecord(c.caret, c.shift), true, &ok);
        EXPECT_EQ(ok, c.ok) << c.name;
    }
}

TEST(MESymbolRecordTest, MarkerKeepsItsStoredWidthWhenMeasured) {
    SymbolFixture f;
    auto marker = f.Measured(1, MESymbol::kStylePowerMarker);
    marker->SetPosition(0, 0);
    std::vector<uint8_t> bytes = Saved(*marker, true);
    // Skips the tag and the four bytes each of x and y. Only the low byte of the width is
    // replaced, which gives 7 because the three bytes above it are zero.
    bytes[1 + 8] = 7;  // the width field
    bool ok = false;
    auto read = Loaded(bytes, true, &ok);
    // Measuring makes sense only for a record that loaded, so the test ends here otherwise.
    ASSERT_TRUE(ok);
    // Measuring must leave the stored 7 alone; a width worked out afresh would replace it.
    read->Measure(f.dc, f.fonts, nullptr);
    EXPECT_EQ(read->GetWidth(), 7);
    EXPECT_EQ(read->GetCode(), 1);
}

}  // namespace
