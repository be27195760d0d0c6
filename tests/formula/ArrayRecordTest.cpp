#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MEArrow.h"
#include "formula/elements/MELines.h"
#include "formula/elements/MEMatrix.h"
#include "formula/elements/MESeriesTable.h"
#include "formula/elements/MESystem.h"
#include "formula/elements/MEUpDownSequence.h"
#include "formula/elements/MEVector.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "support/Bytes.h"
#include "support/ElementPrinter.h"
#include "support/RecordBytes.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::AppendI32;
using formulatest::Base;
using formulatest::Bytes;
using formulatest::Fonts;
using formulatest::HexBytes;
using formulatest::I32;
using formulatest::Loaded;
using formulatest::PrintElement;
using formulatest::Row;
using formulatest::Saved;
using formulatest::ToHex;
using formulatest::Typed;

// Rows of one symbol and an empty row, without layout.
const std::string a = " 53 01000000 73 6100";
const std::string b = " 53 01000000 73 6200";
const std::string c = " 53 01000000 73 6300";
const std::string d = " 53 01000000 73 6400";
const std::string one = " 53 01000000 73 3100";
const std::string two = " 53 01000000 73 3200";
const std::string empty = " 53 00000000";

TEST(ArrayRecordTest, GoldenBytesWithoutLayout) {
    struct Case {
        const char* keys;
        std::string hex;
    };
    const std::vector<Case> cases = {
        // The bracket byte (0 for brackets), the alignment, the rows and the columns, then the
        // cells row by row.
        {"<I:12:0:2:2>a<R>b<R>c<R>d", "4D 00 01000000 02000000 02000000" + a + b + c + d},
        {"<I:12:0:1:2>a<TC:8>", "4D 00 02000000 01000000 02000000" + a + empty},
        // The column count, then the header row and the value row.
        {"<I:13:0:0:2>a", "74 02000000" + one + two + a + empty},
        // The form, the row count, the rows.
        {"<I:10>a<D>b", "45 00000000 02000000" + a + b},
        {"<I:11>a<D>b", "45 01000000 02000000" + a + b},
        {"<I:39>a<NL>b", "65 02000000" + a + b},
        // The low byte of the kind before the content.
        {"<I:36:142>a", "76 42" + a},
        // The style's low byte, the first row, and with two rows the second.
        {"<I:37:22>a<R>b", "61 22" + a + b},
        {"<I:37:2>a", "61 02" + a},
        // The style's low byte, then the upper, the lower and the main row, whichever are
        // present.
        {"<I:38:3>c<U>a<D><D>b", "64 03" + a + b + c},
        {"<I:38:1>c<U>a", "64 01" + a + empty + c},
    };
    for (const Case& k : cases) {
        Typed t(k.keys);
        EXPECT_EQ(ToHex(Saved(t.First(), false)), ToHex(HexBytes(k.hex))) << k.keys;
    }
}

// The matrix's bracket byte is there from version 1, its alignment from version 3; an arrow's
// second row from version 13. What a version writes, that version reads back.
TEST(ArrayRecordTest, VersionGates) {
    MESequence parent(nullptr);
    MESequence root(nullptr);
    MEObjectParameter request(ElementType::kMatrix);
    request.Flag = 0;
    request.Rows = 1;
    request.Columns = 1;
    root.Insert(request);
    root.TableCommand(6, -1, -1);
    const MEObject& bare = *root.GetAt(0);
    struct Gate {
        int version;
        std::string hex;
        bool brackets;  // as read back
        int alignment;
    };
    const std::vector<Gate> gates = {
        {0, "4D 01000000 01000000" + empty, true, 1},
        {1, "4D 01 01000000 01000000" + empty, false, 1},
        {2, "4D 01 01000000 01000000" + empty, false, 1},
        {3, "4D 01 00000000 01000000 01000000" + empty, false, 0},
        {14, "4D 01 00000000 01000000 01000000" + empty, false, 0},
    };
    for (const Gate& g : gates) {
        const Bytes bytes = Saved(bare, false, g.version);
        EXPECT_EQ(ToHex(bytes), ToHex(HexBytes(g.hex))) << g.version;
        auto loaded = Loaded(bytes, false, parent, g.version);
        ASSERT_TRUE(loaded.ok) << g.version;
        const auto& m = static_cast<const MEMatrix&>(*loaded.element);
        EXPECT_EQ(m.HasBrackets(), g.brackets) << g.version;
        EXPECT_EQ(m.GetAlignment(), g.alignment) << g.version;
        EXPECT_EQ(m.GetLeftMargin(), g.brackets ? 13 : 0) << g.version;
        EXPECT_EQ(Saved(m, false, g.version), bytes) << g.version;
    }
    // A record read at a version it was not written for has bytes left over or missing.
    EXPECT_FALSE(Loaded(Saved(bare, false, 3), false, parent, 2).ok);
    EXPECT_FALSE(Loaded(Saved(bare, false, 2), false, parent, 3).ok);

    Typed arrow("<I:37:22>a<R>b");
    for (int version : {12, 13, 14}) {
        for (bool layout : {false, true}) {
            const Bytes bytes = Saved(arrow.First(), layout, version);
            auto loaded = Loaded(bytes, layout, parent, version);
            ASSERT_TRUE(loaded.ok) << version << layout;
            EXPECT_EQ(Saved(*loaded.element, layout, version), bytes) << version << layout;
            const auto& again = static_cast<const MEArrow&>(*loaded.element);
            EXPECT_EQ(again.SecondRow().GetCount(), version >= 13 ? 1 : 0) << version << layout;
        }
    }
    EXPECT_EQ(ToHex(Saved(arrow.First(), false, 12)), ToHex(HexBytes("61 22" + a)));
    EXPECT_FALSE(Loaded(Saved(arrow.First(), false, 13), false, parent, 12).ok);
    // An arrow of one row has no second row record at any version.
    Typed single("<I:37:2>a");
    EXPECT_EQ(Saved(single.First(), false, 13), Saved(single.First(), false, 12));
}

TEST(ArrayRecordTest, GoldenFramingWithLayout) {
    {
        Typed t("<I:12:0:1:2>1<R>23");
        const auto& m = static_cast<const MEMatrix&>(t.First());
        std::string hex = "4D" + Base(m);
        AppendI32(hex, {2, 8, 16, 1, 16, 1, 4});
        hex += " 00";
        AppendI32(hex, {1, 1, 2});
        EXPECT_EQ(ToHex(Saved(m, true)),
                  ToHex(HexBytes(hex + Row(*m.GetCellAt(0), true) + Row(*m.GetCellAt(1), true))));
    }
    {
        Typed t("<I:13:0:0:1>5");
        const auto& s = static_cast<const MESeriesTable&>(t.First());
        EXPECT_EQ(ToHex(Saved(s, true)),
                  ToHex(HexBytes("74" + Base(s) + " " + I32(1) + Row(*s.GetCellAt(0), true) +
                                 Row(*s.GetCellAt(1), true))));
    }
    {
        Typed t("<I:11>1");
        const auto& s = static_cast<const MESystem&>(t.First());
        EXPECT_EQ(ToHex(Saved(s, true)),
                  ToHex(HexBytes("45" + Base(s) + " " + I32(1) + " " + I32(2) +
                                 Row(*s.GetAt(0), true) + Row(*s.GetAt(1), true))));
    }
    {
        // The accent's room, the glyph text behind its length, the glyph's extent, the kind.
        Typed t("<I:36:9>1");
        const auto& v = static_cast<const MEVector&>(t.First());
        std::string hex = "76" + Base(v) + " " + I32(3) + " 01 B700";
        AppendI32(hex, {v.GetGlyphSize().first, v.GetGlyphSize().second});
        EXPECT_EQ(ToHex(Saved(v, true)), ToHex(HexBytes(hex + " 09" + Row(v.Content(), true))));
    }
    {
        Typed t("<I:37:22>1<R>2");
        const auto& r = static_cast<const MEArrow&>(t.First());
        int x = 0;
        int y = 0;
        r.GetOrigin(x, y);
        std::string hex = "61" + Base(r);
        AppendI32(hex, {10, 6, x, y});
        EXPECT_EQ(ToHex(Saved(r, true)), ToHex(HexBytes(hex + " 22" + Row(r.FirstRow(), true) +
                                                        Row(r.SecondRow(), true))));
    }
    {
        Typed t("<I:38:2>1");
        const auto& u = static_cast<const MEUpDownSequence&>(t.First());
        EXPECT_EQ(ToHex(Saved(u, true)),
                  ToHex(HexBytes("64" + Base(u) + Fonts(*u.GetLimitFontSet()) + " 02" +
                                 Row(u.UpperRow(), true) + Row(u.LowerRow(), true) +
                                 Row(u.MainRow(), true))));
    }
}

TEST(ArrayRecordTest, WhatLoadingKeepsAndWhatItSets) {
    MESequence parent(nullptr);
    // A series table keeps an edited header through its record, and its alignment does not
    // travel with it.
    Typed table("<I:13:0:0:2><U>9<TC:8>");
    auto loaded = Loaded(Saved(table.First(), false), false, parent);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(PrintElement(*loaded.element), "t(S[9,1],S[2];S[],S[])");
    EXPECT_EQ(static_cast<MESeriesTable&>(*loaded.element).GetAlignment(), 1);

    // A vector's glyph text follows its kind whatever the record holds; the accent's room is
    // the stored one when the record carries its layout.
    Typed dots("<I:36:9>1");
    const auto& v = static_cast<const MEVector&>(dots.First());
    std::string hex = "76" + Base(v) + " " + I32(7) + " 03 4100 4200 4300";
    AppendI32(hex, {11, 24});
    loaded = Loaded(HexBytes(hex + " 0A" + Row(v.Content(), true)), true, parent);
    ASSERT_TRUE(loaded.ok);
    const auto& vector = static_cast<const MEVector&>(*loaded.element);
    EXPECT_EQ(vector.GetGlyphText(), u"\u00B7\u00B7");
    EXPECT_EQ(vector.GetKind(), 0x0A);
    EXPECT_EQ(vector.GetAccentHeight(), 7);
    EXPECT_EQ(vector.GetGlyphSize(), (std::pair<int, int>{11, 24}));
    loaded = Loaded(HexBytes("76 0A" + a), false, parent);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(static_cast<const MEVector&>(*loaded.element).GetAccentHeight(), 6);

    // A style byte replaces only the low byte of the style the loader made.
    loaded = Loaded(HexBytes("61 24" + a + b), false, parent);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(static_cast<const MEArrow&>(*loaded.element).GetStyle(), 0x24);
    // A system of another form is of type 11 and draws no delimiter.
    loaded = Loaded(HexBytes("45 07000000 01000000" + a), false, parent);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.element->GetType(), ElementType::kSystemBracket);
}

// Layout caches whose sizes do not fit the grid load, and are made again from the cells before
// the grid is placed or drawn.
TEST(ArrayRecordTest, CachesThatDoNotFitAreRebuilt) {
    Typed t("<I:12:0:2:2>1<R>2<R>3<R>4");
    const auto& m = static_cast<const MEMatrix&>(t.First());
    std::string hex = "4D" + Base(m);
    AppendI32(hex, {1, 500, 3, 9, 9, 9, 0});
    hex += " 00";
    AppendI32(hex, {1, 2, 2});
    for (int i = 0; i < 4; ++i) hex += Row(*m.GetCellAt(i), true);
    MESequence parent(nullptr);
    auto loaded = Loaded(HexBytes(hex), true, parent);
    ASSERT_TRUE(loaded.ok);
    auto& again = static_cast<MEMatrix&>(*loaded.element);
    EXPECT_EQ(again.GetColumnWidths(), (std::vector<int>{500}));
    again.SetPosition(0, 0);
    EXPECT_EQ(again.GetColumnWidths(), (std::vector<int>{8, 8}));
    EXPECT_EQ(again.GetRowAscents(), (std::vector<int>{16, 16}));
    EXPECT_EQ(again.GetRowDescents(), (std::vector<int>{4, 4}));
    formulatest::SymbolFixture f;
    again.Draw(f.dc, f.fonts, false, false);

    // A series table stores none: a loaded one builds them before it is drawn.
    Typed s("<I:13:0:0:3>1");
    loaded = Loaded(Saved(s.First(), true), true, parent);
    ASSERT_TRUE(loaded.ok);
    auto& table = static_cast<MESeriesTable&>(*loaded.element);
    EXPECT_TRUE(table.GetColumnWidths().empty());
    table.Draw(f.dc, f.fonts, false, false);
    EXPECT_EQ(table.GetColumnWidths().size(), 3u);
    EXPECT_EQ(table.GetRowAscents().size(), 2u);
}

// A layout record: the tag and the base fields with the caret.
std::string Head(const char* tag, int caret) {
    std::string hex = tag;
    AppendI32(hex, {0, 0, 10, 10, 5, caret, 8, 0});
    return hex;
}

// An empty row with layout.
const std::string kEmptyRow = " 53 " + std::string(8 * 8 + 5 * 8, '0');
const std::string kNoCaches = " 00000000 00000000 00000000";

std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(ArrayRecordTest, BadRecordsFail) {
    struct Case {
        const char* name;
        std::string hex;
        bool layout;
        bool ok;
    };
    const std::string row = empty;
    const std::vector<Case> cases = {
        {"matrix", "4D 00 01000000 01000000 02000000" + row + row, false, true},
        // A grid has at least one row and one column, and no more cells than a grid holds.
        {"no columns", "4D 00 01000000 01000000 00000000", false, false},
        {"no rows", "4D 00 01000000 00000000 01000000", false, false},
        {"negative columns", "4D 00 01000000 02000000 FEFFFFFF" + row + row, false, false},
        {"huge counts", "4D 00 01000000 FFFFFF7F FFFFFF7F" + row, false, false},
        {"product beyond int", "4D 00 01000000 00000100 00000100" + row, false, false},
        {"more cells than bytes", "4D 00 01000000 00010000 00010000" + row + row, false, false},
        {"cell without 'S'", "4D 00 01000000 01000000 02000000" + row + " 73 00000000", false,
         false},
        {"cell missing", "4D 00 01000000 01000000 02000000" + row, false, false},
        {"series table", "74 01000000" + row + row, false, true},
        {"table without columns", "74 00000000", false, false},
        {"table beyond the cell limit", "74 01800000" + row, false, false},
        {"system", "45 00000000 01000000" + row, false, true},
        {"system without rows", "45 00000000 00000000", false, false},
        {"lines with a negative count", "65 FFFFFFFF" + row, false, false},
        {"lines with a huge count", "65 FFFFFF7F" + row, false, false},
        {"vector with its glyph text cut", Head("76", 0) + " 06000000 FF", true, false},
        {"arrow row without 'S'", "61 02 54 00000000", false, false},
        {"up-down row missing", "64 03" + row + row, false, false},
        // The caret must name a row of the element, or stand before it.
        {"matrix caret in the last cell",
         Head("4D", 4) + kNoCaches + " 00 01000000 02000000 02000000" + Repeat(kEmptyRow, 4), true,
         true},
        {"matrix caret past the cells",
         Head("4D", 5) + kNoCaches + " 00 01000000 02000000 02000000" + Repeat(kEmptyRow, 4), true,
         false},
        {"system caret past the rows", Head("45", 3) + " 00000000 02000000" + kEmptyRow + kEmptyRow,
         true, false},
        {"lines caret negative", Head("65", -1) + " 01000000" + kEmptyRow, true, false},
        {"table caret", Head("74", 3) + " 01000000" + kEmptyRow + kEmptyRow, true, false},
        {"arrow of one row at part 2",
         Head("61", 2) + " 0A000000 06000000 00000000 00000000 02" + kEmptyRow, true, false},
        {"arrow of two rows at part 2",
         Head("61", 2) + " 0A000000 06000000 00000000 00000000 22" + kEmptyRow + kEmptyRow, true,
         true},
        {"up-down of two rows at part 3", Head("64", 3) + " 00000000 01" + Repeat(kEmptyRow, 3),
         true, false},
        // Stored sizes beyond any layout, and counts beyond the bytes.
        {"cache count huge", Head("4D", 0) + " FFFFFF7F", true, false},
        {"cache value out of range",
         Head("4D", 0) + " 01000000 " + I32(1 << 29) +
             " 00000000 00000000 00 01000000 01000000 "
             "01000000" +
             kEmptyRow,
         true, false},
        {"arrow length out of range",
         Head("61", 0) + " " + I32(1 << 29) + " 06000000 00000000 00000000 02" + kEmptyRow, true,
         false},
        {"vector room out of range",
         Head("76", 0) + " " + I32(-(1 << 29)) + " 00 00000000 00000000 00" + kEmptyRow, true,
         false},
    };
    for (const Case& k : cases) {
        MESequence parent(nullptr);
        EXPECT_EQ(Loaded(HexBytes(k.hex), k.layout, parent).ok, k.ok) << k.name;
    }
}

}  // namespace
