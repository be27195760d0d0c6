/*
 * Pins the byte format of compound formula elements and checks how loading treats sound, damaged
 * and too deeply nested records. Key scripts are turned into live elements, which are saved to
 * bytes; the bytes are then compared with expected hex or loaded back and compared with the
 * source. The layout flag and the version are not part of the bytes, so a load has to be given the
 * same pair as the save, and one test mixes versions on purpose. Records that no script would
 * produce are put together by hand from hex fragments. The last tests cover the nesting cap and
 * streams that run full while saving.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEFraction.h"
#include "formula/elements/MEIndex.h"
#include "formula/elements/MENRoot.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MEPowerIndex.h"
#include "formula/elements/MERoot.h"
#include "formula/interface/ElementLimits.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/Bytes.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/LimitedStream.h"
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
using formulatest::LoadResult;
using formulatest::PrintElement;
using formulatest::Row;
using formulatest::Saved;
using formulatest::ToHex;
using formulatest::Typed;

// Used for the direct ReadRow and Save calls; tests about version differences pass 1 or 2
// themselves.
constexpr int kVersion = formulatest::kRecordVersion;

// Expected and actual bytes both go through this one formatter, so the spaces in the expected
// literals don't count and a mismatch prints as readable hex rather than as a byte vector.
std::string Hex(const Bytes& bytes) {
    return ToHex(bytes);
}

// Without layout a record is just the tag, any kind byte, and the rows, so the whole expected
// record can be written out as a literal that depends on no font measurement.
TEST(CompoundRecordTest, GoldenBytesWithoutLayout) {
    struct Case {
        const char* name;
        const char* keys;
        const char* hex;
    };
    // A row holding one character: tag 53, the child count 1 as a little-endian int32, then the
    // character record, tag 73 and the UTF-16 unit 0x0061 with its low byte first.
    const std::string a = "53 01000000 73 6100";
    const std::string two = "53 01000000 73 3200";
    const std::vector<Case> cases = {
        {"fraction", "<I:1>a<D>2", "46 53 01000000 73 6100 53 01000000 73 3200"},
        {"power", "^2", "50 53 01000000 73 3200"},
        {"index", "<I:4>2", "49 53 01000000 73 3200"},
        // The exponent, then the index: storage order.
        {"power with index", "<I:5>2<D>a", "70 53 01000000 73 3200 53 01000000 73 6100"},
        {"square root", "<I:6>a", "72 53 01000000 73 6100"},
        // The degree first, then the radicand: part order, not storage order.
        {"n-th root", "<I:7>a<L><L>2", "52 53 01000000 73 3200 53 01000000 73 6100"},
        // The low byte of the kind before the content.
        {"brackets", "(a", "42 30 53 01000000 73 6100"},
        {"square brackets, left only", "<I:8:12>a", "42 12 53 01000000 73 6100"},
        {"absolute value", "<I:9>a", "41 53 01000000 73 6100"},
    };
    for (const Case& c : cases) {
        // Each script begins with the compound itself, so First() is the element under test and
        // not a letter in front of it.
        Typed t(c.keys);
        EXPECT_EQ(Hex(Saved(t.First(), false)), Hex(HexBytes(c.hex))) << c.name;
    }
}

// With layout each record carries the base fields and the class's layout fields, in the
// class's order, and its rows with their own layout.
TEST(CompoundRecordTest, GoldenFramingWithLayout) {
    {
        Typed t("<I:1>a<D>2");
        // The unchecked cast holds because the script's first element is the fraction; a letter
        // put in front of it would make the cast invalid.
        const auto& f = static_cast<const MEFraction&>(t.First());
        // Base and row bytes are derived from the live element, while the class field is a fixed
        // number: the axis must come out as 8. A change in measurement therefore fails here as
        // well as a change in field order.
        EXPECT_EQ(Hex(Saved(f, true)),
                  Hex(HexBytes("46" + Base(f) + " " + I32(8) + Row(f.Numerator(), true) +
                               Row(f.Denominator(), true))));
    }
    {
        Typed t("x^2");
        // The letter x takes index 0 of the root row, so the power is at index 1.
        const auto& p = static_cast<const MEPower&>(*t.root.GetAt(1));
        EXPECT_EQ(Hex(Saved(p, true)), Hex(HexBytes("50" + Base(p) + Fonts(p.GetScriptFontSet()) +
                                                    Row(p.Exponent(), true))));
        // Guards the comparison above: with an empty font set, both sides would agree without any
        // font entry having been written.
        EXPECT_EQ(p.GetScriptFontSet().Count(), 2);
    }
    {
        Typed t("x<I:4>2");
        const auto& i = static_cast<const MEIndex&>(*t.root.GetAt(1));
        // The fonts come before the index's shift, here 3, and the row comes last.
        EXPECT_EQ(Hex(Saved(i, true)), Hex(HexBytes("49" + Base(i) + Fonts(i.GetScriptFontSet()) +
                                                    " " + I32(3) + Row(i.Index(), true))));
    }
    {
        Typed t("x<I:5>2<D>1");
        const auto& p = static_cast<const MEPowerIndex&>(*t.root.GetAt(1));
        // Two int32 fields, 5 and then 3, follow the fonts. The exponent row is stored before the
        // index row, as in the form without layout.
        EXPECT_EQ(Hex(Saved(p, true)),
                  Hex(HexBytes("70" + Base(p) + Fonts(p.GetScriptFontSet()) + " " + I32(5) + " " +
                               I32(3) + Row(p.Exponent(), true) + Row(p.Index(), true))));
    }
    {
        // A square root holds four int32 geometry fields: tickRise, signWidth, degreeWidth,
        // degreeHeight.
        Typed t("<I:6>x");
        const auto& r = static_cast<const MERoot&>(t.First());
        EXPECT_EQ(Hex(Saved(r, true)),
                  Hex(HexBytes("72" + Base(r) + " " + I32(12) + " " + I32(15) + " " + I32(5) + " " +
                               I32(11) + Row(r.Radicand(), true))));
    }
    {
        Typed t("<I:7>x<L><L>3");
        const auto& r = static_cast<const MENRoot&>(t.First());
        // Unlike the square root, this record has only two geometry fields, 12 and 15; the script
        // fonts follow them, and the degree row precedes the radicand.
        EXPECT_EQ(Hex(Saved(r, true)),
                  Hex(HexBytes("52" + Base(r) + " " + I32(12) + " " + I32(15) +
                               Fonts(r.GetScriptFontSet()) + Row(r.Degree(), true) +
                               Row(r.Radicand(), true))));
    }
    // The layout fields are the same in both versions. The only difference is the kind byte, 30
    // for round brackets, which version 2 puts between the fonts and the content row.
    for (int version : {1, 2}) {
        Typed t("(x");
        const auto& b = static_cast<const MEBrackets&>(t.First());
        const std::string kind = version >= 2 ? " 30" : "";
        EXPECT_EQ(Hex(Saved(b, true, version)),
                  Hex(HexBytes("42" + Base(b) + " " + I32(12) + " " + I32(12) + " " + I32(1) +
                               Fonts(b.GetBracketFontSet()) + kind + Row(b.GetContent(), true))))
            << version;
    }
}

// Every class loads what it saved, with and without layout, and saves it again to the same
// bytes.
TEST(CompoundRecordTest, RoundTrips) {
    // Whole rows are saved here, not single elements, so a script may have letters before or after
    // its compound. The list also reaches element classes that have no golden bytes in this suite.
    const char* formulas[] = {
        "<I:1>a<D>2",
        "x^2'",
        "x<I:4>12",
        "x<I:5>2<D>1",
        "<I:6>x<I:1>",
        "<I:7>x<L><L>3",
        "(x",
        "<I:8:3C><I:1>a<D>b",
        "<I:8:31>x",
        "<I:9><I:9>x",
        "a<I:1>b<D>c<R>d",
        "(<I:6>x^2<R><R>+1",
        "<I:12:0:2:3>a<R>b<R><I:1>x<D>y<R><R>c",
        "<I:13:0:0:12>a<R>b<U>7",
        "<I:10>ab<L><NL>c",
        "<I:11>a",
        "<I:39>a<NL><NL>c",
        "<I:36:5>ab",
        "<I:36:4B>ab",
        "<I:37:25>a<L><L>b",
        "<I:37:14>a",
        "<I:38:3>a<U>b<D><D>c",
        "<I:38:2>a<D>c",
        "x<I:10><I:12:0:2:2>1<R>2<R>3<R>4<R><D><I:38:1>y",
    };
    for (const char* keys : formulas) {
        for (bool layout : {false, true}) {
            Typed t(keys);
            const std::string name = std::string(keys) + (layout ? " with layout" : "");
            const Bytes bytes = Saved(t.root, layout);
            MemoryStream stream(bytes);
            RecordReader reader(stream);
            MESequence again(nullptr);
            ASSERT_TRUE(ElementRecord::ReadRow(reader, again, kVersion, layout)) << name;
            // A successful read is not enough: a reader that stopped early would leave bytes
            // behind, and whatever followed the row in a larger record would then be misread.
            EXPECT_EQ(reader.Remaining(), 0) << name;
            EXPECT_EQ(Saved(again, layout), bytes) << name;
            EXPECT_TRUE(again.IsEqual(t.root)) << name;
            const MECompound* found = nullptr;
            // Takes the first compound in the row, skipping plain characters: for
            // "a<I:1>b<D>c<R>d" it passes over the a and stops at the fraction.
            for (int i = 0; i < again.GetCount() && !found; ++i) {
                found = dynamic_cast<const MECompound*>(again.GetAt(i));
            }
            // Has to be an ASSERT, since the pointer is dereferenced next.
            ASSERT_NE(found, nullptr) << name;
            const MECompound& element = *found;
            // Parent links are not among the stored fields, so loading has to set them again: the
            // element points to the row that holds it, and each part row to the element.
            EXPECT_EQ(element.GetParent(), &again) << name;
            // Parts are numbered from 1, because caret value 0 means a position before the
            // element.
            for (int k = 1; k <= element.GetPartCount(); ++k) {
                EXPECT_EQ(element.GetPart(k)->GetParent(), &element) << name;
            }
            if (layout) {
                // The printed form is compared only with layout, as measured values do not survive
                // a save without it.
                EXPECT_EQ(PrintElement(again), PrintElement(t.root)) << name;
                EXPECT_EQ(element.GetColor(), RGB(10, 20, 30)) << name;
            } else {
                // The caret belongs to the layout fields, so an element loaded without them starts
                // at 0, before the element.
                EXPECT_EQ(element.GetCaret(), 0) << name;
                // Without layout the measured fields wait for the next measure.
                if (const auto* fraction = dynamic_cast<const MEFraction*>(&element)) {
                    EXPECT_EQ(fraction->GetAxis(), 0) << name;
                }
            }
        }
    }
}

TEST(CompoundRecordTest, BracketKindByVersion) {
    Typed t("<I:8:32>x");
    // Declared before the load results, so it outlives the elements that were loaded with it as
    // their parent.
    MESequence parent(nullptr);
    // From version 2 on the kind is stored; a version 1 record is round brackets.
    LoadResult v2 = Loaded(Saved(t.First(), false, 2), false, parent, 2);
    ASSERT_TRUE(v2.ok);
    EXPECT_EQ(static_cast<MEBrackets&>(*v2.element).GetKind(), 0x32);
    // Saving as version 1 drops the kind: the row tag 53 directly follows tag 42, and the 0x32
    // typed above comes back as 0x30.
    const Bytes v1bytes = Saved(t.First(), false, 1);
    EXPECT_EQ(Hex(v1bytes), Hex(HexBytes("42 53 01000000 73 7800")));
    LoadResult v1 = Loaded(v1bytes, false, parent, 1);
    ASSERT_TRUE(v1.ok);
    EXPECT_EQ(static_cast<MEBrackets&>(*v1.element).GetKind(), 0x30);
    // A version 2 record read as version 1 has a byte too many.
    EXPECT_FALSE(Loaded(Saved(t.First(), false, 2), false, parent, 1).ok);
    // Any low byte is taken as it stands.
    LoadResult odd = Loaded(HexBytes("42 FF 53 00000000"), false, parent);
    ASSERT_TRUE(odd.ok);
    EXPECT_EQ(static_cast<MEBrackets&>(*odd.element).GetKind(), 0xFF);
}

// A record cut off at any point must be refused, not loaded with its tail missing. Both forms are
// tried because the layout fields add further places for a cut.
TEST(CompoundRecordTest, EveryPrefixFails) {
    for (const char* keys :
         {"<I:1>a<D>2", "x<I:5>2<D>1", "<I:7>x<L><L>3", "(x", "<I:9>x", "<I:12:0:2:2>a<R>b",
          "<I:13:0:0:2>a", "<I:10>a<D>b", "<I:39>a", "<I:36:9>a", "<I:37:22>a<R>b", "<I:38:3>a"}) {
        for (bool layout : {false, true}) {
            Typed t(keys);
            EXPECT_FALSE(formulatest::AnyPrefixLoads(Saved(t.First(), layout), layout))
                << keys << (layout ? " with layout" : "");
        }
    }
}

// A layout record of the given tag: base fields with the caret, then the class fields.
std::string LayoutHead(const char* tag, int caret) {
    // The caret is the sixth of the eight int32 base fields and the others are fixed small values,
    // so whether a record loads depends on its caret and on what the caller appends.
    std::string hex = tag;
    AppendI32(hex, {0, 0, 10, 10, 5, caret, 8, 0});
    return hex;
}

// An empty row with layout: the tag, the base fields, placeholder width, anchor, two empty line
// arrays and no children.
const std::string kEmptyRow = "53 " + std::string(8 * 8 + 5 * 8, '0');
// A font count of zero as an int32, with no entries after it.
const std::string kNoFonts = "00000000";

// Rejected records stand next to accepted ones of nearly the same shape. Caret 2 on a fraction
// loads and caret 3 does not, which shows that the caret causes the refusal and not a mistake in
// the hand-built hex.
TEST(CompoundRecordTest, BadRecordsFail) {
    struct Case {
        const char* name;
        std::string hex;
        bool layout;
        bool ok;
    };
    const std::string row = "53 00000000";
    // 536870912 still fits an int32, so the field itself reads without trouble and only a range
    // check can turn the record down.
    const std::string big = I32(1 << 29);
    const std::vector<Case> cases = {
        {"fraction", "46 " + row + " " + row, false, true},
        {"numerator without 'S'", "46 54 00000000 " + row, false, false},
        {"denominator without 'S'", "46 " + row + " 73 00000000", false, false},
        {"denominator missing", "46 " + row, false, false},
        {"part holding a bad tag", "50 53 01000000 7A 6100", false, false},
        // The caret must name a part, or stand before the element.
        {"fraction at part 2",
         LayoutHead("46", 2) + " " + I32(8) + " " + kEmptyRow + " " + kEmptyRow, true, true},
        {"fraction at part 3",
         LayoutHead("46", 3) + " " + I32(8) + " " + kEmptyRow + " " + kEmptyRow, true, false},
        {"negative caret", LayoutHead("41", -1) + " " + kEmptyRow, true, false},
        {"absolute value at part 1", LayoutHead("41", 1) + " " + kEmptyRow, true, true},
        {"power at part 2", LayoutHead("50", 2) + " " + kNoFonts + " " + kEmptyRow, true, false},
        {"n-th root at part 2",
         LayoutHead("52", 2) + " " + I32(1) + " " + I32(1) + " " + kNoFonts + " " + kEmptyRow +
             " " + kEmptyRow,
         true, true},
        // Stored sizes beyond what any layout reaches.
        {"axis out of range", LayoutHead("46", 0) + " " + big + " " + kEmptyRow + " " + kEmptyRow,
         true, false},
        {"sign out of range",
         LayoutHead("72", 0) + " 00000000 " + big + " 00000000 00000000 " + kEmptyRow, true, false},
        {"shift out of range", LayoutHead("49", 0) + " " + kNoFonts + " " + big + " " + kEmptyRow,
         true, false},
        {"bracket width out of range",
         LayoutHead("42", 0) + " " + big + " 00000000 01000000 " + kNoFonts + " 30 " + kEmptyRow,
         true, false},
        // Counts are bounded by the bytes that remain.
        {"huge font count", LayoutHead("50", 0) + " FFFFFF7F " + kEmptyRow, true, false},
        {"negative font count", LayoutHead("50", 0) + " FFFFFFFF " + kEmptyRow, true, false},
        {"huge child count in a part", "41 53 FFFFFF7F", false, false},
    };
    for (const Case& c : cases) {
        MESequence parent(nullptr);
        EXPECT_EQ(Loaded(HexBytes(c.hex), c.layout, parent).ok, c.ok) << c.name;
    }
}

// Roots nested in radicands: each level puts the next radicand two rows deeper.
Bytes NestedRoots(int levels) {
    // A root record without layout is its tag plus one row, with no end marker, so nesting is
    // plain repetition: six bytes a level, then the letter a. Two levels give 72 53 01000000 72 53
    // 01000000 73 6100, 15 bytes.
    Bytes bytes;
    for (int i = 0; i < levels; ++i) {
        for (uint8_t b : {0x72, 0x53, 0x01, 0x00, 0x00, 0x00}) bytes.push_back(b);
    }
    for (uint8_t b : {0x73, 0x61, 0x00}) bytes.push_back(b);
    return bytes;
}

TEST(CompoundRecordTest, NestingThroughPartsIsCapped) {
    // The innermost radicand lies 2 x levels below the row that holds the outermost root.
    const int deepest = (ElementLimits::kMaxNestingDepth - 1) / 2;
    // The division rounds down, giving the largest level count whose doubled value stays below the
    // limit. With a limit of 64 it would be 31: the innermost row lies at depth 62 and loads,
    // while 32 levels reach 64 and fail.
    MESequence parent(nullptr);
    EXPECT_TRUE(Loaded(NestedRoots(deepest), false, parent).ok);
    EXPECT_FALSE(Loaded(NestedRoots(deepest + 1), false, parent).ok);
    // Depth has to be checked on the way down. A check made only after the parts were read would
    // recurse 100000 levels first and could exhaust the stack.
    EXPECT_FALSE(Loaded(NestedRoots(100000), false, parent).ok);
}

TEST(CompoundRecordTest, FailedWritesAreReported) {
    for (const char* keys :
         {"<I:7>x<L><L>3", "<I:12:0:2:2>a<R>b", "<I:10>a<D>b", "<I:37:22>a<R>b"}) {
        for (bool layout : {false, true}) {
            Typed t(keys);
            const size_t size = Saved(t.First(), layout).size();
            // Tries each capacity short of the full size, so the stream runs full once at every
            // byte of the record, the last one included. The full size is left out because there
            // the save fits.
            for (size_t capacity = 0; capacity < size; ++capacity) {
                formulatest::LimitedStream stream(static_cast<int64_t>(capacity));
                RecordWriter writer(stream);
                // The failure has to come back through the return value from whatever depth it
                // occurs at, including inside a part's row; otherwise a truncated record would
                // pass for a complete one.
                EXPECT_FALSE(t.First().Save(writer, kVersion, layout)) << keys << " " << capacity;
            }
        }
    }
}

}  // namespace
