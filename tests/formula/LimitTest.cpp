#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MELimit.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "support/Bytes.h"
#include "support/CaretWalk.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/ProbeElement.h"
#include "support/RecordBytes.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::Box;
using formulatest::Built;
using formulatest::Bytes;
using formulatest::CaretPath;
using formulatest::HexBytes;
using formulatest::Loaded;
using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::Saved;
using formulatest::ToHex;
using formulatest::WalkPaths;
using Paths = std::vector<std::string>;

// The lower row of a new limit: x, → and ∞, the last two in the face chosen by their codes.
const std::string kArrow = "S[x,\u2192{6},\u221E{6}]";

TEST(LimitTest, Insertion) {
    EXPECT_EQ(PrintElement(*Built("<I:32>")), "S[m(" + kArrow + ",S[|])]");
    // The selection goes into the body, the caret to its end.
    EXPECT_EQ(PrintElement(*Built("ab<S-L><S-L><I:32>")), "S[m(" + kArrow + ",S[^a,b|])]");
    MELimit limit(nullptr);
    EXPECT_EQ(limit.GetType(), ElementType::kLimit);
    EXPECT_FALSE(limit.IsFunctionName());
    EXPECT_EQ(limit.GetNameInfo().name, u"lim");
    EXPECT_EQ(limit.FirstPart(), &limit.LowerRow());
    EXPECT_EQ(limit.SecondPart(), &limit.Body());

    // Enter inside either row changes nothing.
    auto root = Built("<I:32>y");
    int handled = 1;
    EXPECT_EQ(root->NewLine(handled), 0);
    EXPECT_EQ(PrintElement(*root), "S[m(" + kArrow + ",S[y|])]");
}

// Right from the end of the lower row enters the body at its start, Left from the body's start
// the lower row at its end, Left from the lower row's start stands before the element; Up and
// Down never move between the rows.
TEST(LimitTest, CaretWalk) {
    auto root = Built("a<I:32>y<R>b");
    EXPECT_EQ(WalkPaths(*root, "<H><R><R><R><R><R><R><R><R>"),
              (Paths{"0", "1", "1/1/0", "1/1/1", "1/1/2", "1/1/3", "1/2/0", "1/2/1", "2"}));
    EXPECT_EQ(WalkPaths(*root, "<L><L><L><L><L><L><L><L>"),
              (Paths{"1/2/1", "1/2/0", "1/1/3", "1/1/2", "1/1/1", "1/1/0", "1", "0"}));
    EXPECT_EQ(WalkPaths(*root, "<E><L><L><L><U><D><E>"),
              (Paths{"3", "2", "1/2/1", "1/2/0", "1/2/0", "1/2/0", "1/2/1"}));

    using Exit = bool (MEObject::*)(bool);
    struct Case {
        Exit exit;
        int from;
        int caret;
        std::vector<std::string> parent;
    };
    const Case cases[] = {
        {&MEObject::ChildExitLeft, 1, 0, {}},
        {&MEObject::ChildExitLeft, 2, 1, {}},
        {&MEObject::ChildExitRight, 0, 1, {}},
        {&MEObject::ChildExitRight, 1, 2, {}},
        {&MEObject::ChildExitRight, 2, 2, {"ChildExitRight(0)"}},
        {&MEObject::ChildExitUp, 1, 1, {"ChildExitUp(0)"}},
        {&MEObject::ChildExitDown, 2, 2, {"ChildExitDown(0)"}},
        {&MEObject::ChildExitEnd, 1, 2, {"ResetSelection"}},
        {&MEObject::ChildExitEnd, 0, 2, {"ResetSelection"}},
        {&MEObject::ChildExitEnd, 2, 2, {"ChildExitEnd(0)"}},
    };
    for (const Case& c : cases) {
        formulatest::ProbeElement parent;
        MELimit limit(&parent);
        limit.SetCaret(c.from);
        (limit.*c.exit)(false);
        EXPECT_EQ(limit.GetCaret(), c.caret) << c.from;
        EXPECT_EQ(parent.calls, c.parent) << c.from;
    }
}

// A limit of y laid out at (0, 0) with the symbol fixture's fonts.
struct LaidLimit : formulatest::SymbolFixture {
    LaidLimit() {
        PlayKeys(root, "<I:32>y", nullptr);
        Lay();
    }
    void Lay() {
        root.Measure(dc, fonts, nullptr);
        root.SetPosition(0, 0);
    }
    MELimit& Limit() const { return static_cast<MELimit&>(*root.GetAt(0)); }
    MESequence root{nullptr};
};

// The name in upright Times New Roman of entry 1 (3 x 10 wide, 25 high, descent 5); the lower
// row at 0.7 of the fonts, centred under the name; the body on the baseline.
TEST(LimitTest, Layout) {
    LaidLimit laid;
    MELimit& limit = laid.Limit();
    const MELimit::NameInfo name = limit.GetNameInfo();
    EXPECT_EQ((std::vector<int>{name.width, name.height, name.descent}),
              (std::vector<int>{30, 25, 5}));
    const MESequence& lower = limit.LowerRow();
    const int lw = lower.GetWidth();
    ASSERT_LT(lw, 30);
    // Width: the body, the wider of the name and the lower row, and 12.
    EXPECT_EQ(Box(limit), "0,0 52x23+" + std::to_string(lower.GetHeight() + 5 + 3));
    EXPECT_EQ(limit.GetHitWidth(), 50);
    // The name is centred on the body's baseline less its descent: 0 + 20 - 12 - 5.
    EXPECT_EQ(name.x, 5);
    EXPECT_EQ(name.y, 3);
    EXPECT_EQ(lower.GetX(), 5 + (30 - lw) / 2);
    EXPECT_EQ(lower.GetY(), 28);
    EXPECT_EQ(Box(limit.Body()), "37,3 10x20+5");
    EXPECT_EQ(limit.GetLimitFontSet().GetHeight(1), 14);

    // A lower row wider than the name starts at the margin, the name centred over it.
    PlayKeys(limit.LowerRow(), "+1+1", nullptr);
    laid.Lay();
    const int wide = limit.LowerRow().GetWidth();
    ASSERT_GT(wide, 30);
    EXPECT_EQ(limit.LowerRow().GetX(), 5);
    EXPECT_EQ(limit.GetNameInfo().x, 5 + (wide - 30) / 2);
    EXPECT_EQ(limit.Body().GetX(), 7 + wide);
    EXPECT_EQ(limit.GetWidth(), 10 + wide + 12);

    // The formula's fonts -24 and -16 give lower-row fonts -16 and -11.
    formulatest::SymbolFixture big(-24, -16);
    limit.Measure(big.dc, big.fonts, nullptr);
    LOGFONTW font;
    limit.GetLimitFontSet().GetAt(0, font);
    EXPECT_EQ(font.lfHeight, -16);
    limit.GetLimitFontSet().GetAt(1, font);
    EXPECT_EQ(font.lfHeight, -11);
}

TEST(LimitTest, DrawingAndHits) {
    LaidLimit laid;
    formulatest::SymbolFixture& f = laid;
    MESequence& root = laid.root;
    MELimit& limit = laid.Limit();
    // The name in the DC's colour, and the grey frame around a body holding the caret.
    f.dc.ClearLog();
    limit.Draw(f.dc, f.fonts, false, false);
    EXPECT_EQ(f.dc.Calls("TextOut").front(), "TextOut(5,3,\"lim\")");
    EXPECT_EQ(f.dc.Calls("Rectangle"), (std::vector<std::string>{"Rectangle(34,0,51,31)"}));
    limit.SetCaret(1);
    f.dc.ClearLog();
    limit.Draw(f.dc, f.fonts, true, false);
    EXPECT_TRUE(f.dc.Calls("Rectangle").empty());
    limit.Body().RemoveAll();
    limit.SetCaret(2);
    f.dc.ClearLog();
    limit.Draw(f.dc, f.fonts, true, false);
    EXPECT_TRUE(f.dc.Calls("SelectPen(0,1,808080)").empty());

    struct Case {
        int x, y;
        const char* path;
    };
    PlayKeys(limit.Body(), "y", nullptr);
    laid.Lay();
    const int lx = limit.LowerRow().GetX();
    const Case cases[] = {
        {(5 + lx) / 2 - 1, 10, "0"},
        {(5 + lx) / 2, 10, "0/1/0"},
        // Any point above or below is moved into the lower row.
        {lx + limit.LowerRow().GetWidth(), 0, "0/1/3"},
        {40, 10, "0/2/0"},
        {44, 10, "0/2/1"},
        {50, 10, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formulatest::HitPath(root, c.x, c.y), c.path) << c.x << "," << c.y;
    }
}

TEST(LimitTest, ActiveElementAndEquality) {
    // Both rows are asked whatever the caret.
    auto root = Built("<I:32>(");
    MEObject& limit = *root->GetAt(0);
    limit.SetCaret(1);
    EXPECT_EQ(root->GetActiveOfType(ElementType::kBrackets)->GetType(), ElementType::kBrackets);
    EXPECT_EQ(root->GetActiveOfType(ElementType::kLimit), &limit);

    // Equal rows make equal limits, whatever the name numbers or the reserved value.
    auto other = Built("<I:32>(");
    formulatest::SymbolFixture f;
    other->Measure(f.dc, f.fonts, nullptr);
    EXPECT_TRUE(limit.IsEqual(*other->GetAt(0)));
    EXPECT_FALSE(limit.IsEqual(*Built("<I:32>y")->GetAt(0)));
    std::unique_ptr<MEObject> copy = other->GetAt(0)->Clone();
    EXPECT_TRUE(copy->IsEqual(limit));
    EXPECT_EQ(static_cast<MELimit&>(*copy).GetNameInfo().width, 30);
}

TEST(LimitTest, Records) {
    auto root = Built("<I:32>y");
    const MEObject& limit = *root->GetAt(0);
    const std::string lower = "53 03000000 73 7800 73 0000 06000000 9221 73 0000 06000000 1E22";
    EXPECT_EQ(ToHex(Saved(limit, false)), ToHex(HexBytes("6D " + lower + " 53 01000000 73 7900")));

    // Without layout the name is "lim" and the stored lower row replaces x→∞.
    MESequence parent(nullptr);
    formulatest::LoadResult read =
        Loaded(HexBytes("6D 53 01000000 73 6E00 53 00000000"), false, parent);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(PrintElement(*read.element), "m(S[n],S[])");
    EXPECT_EQ(static_cast<MELimit&>(*read.element).GetNameInfo().name, u"lim");
    EXPECT_FALSE(Loaded(HexBytes("6D 53 00000000"), false, parent).ok);
    EXPECT_FALSE(Loaded(HexBytes("6D 53 00000000 73 00000000"), false, parent).ok);

    // With layout: reserved, the name as bytes widened with their sign, five numbers, two font
    // sets.
    formulatest::Typed t("<I:32>y");
    const auto& measured = static_cast<const MELimit&>(t.First());
    const MELimit::NameInfo name = measured.GetNameInfo();
    std::string numbers;
    formulatest::AppendI32(numbers, {name.x, name.y, name.width, name.height, name.descent});
    const Bytes bytes = Saved(measured, true);
    EXPECT_EQ(ToHex(bytes),
              ToHex(HexBytes("6D" + formulatest::Base(measured) + " 00000000" + " 03 6C696D" +
                             numbers + formulatest::Fonts(measured.GetLimitFontSet()) +
                             formulatest::Fonts(measured.GetNameFontSet()) +
                             formulatest::Row(measured.LowerRow(), true) +
                             formulatest::Row(measured.Body(), true))));
    read = Loaded(bytes, true, parent);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(Saved(*read.element, true), bytes);
    EXPECT_FALSE(formulatest::AnyPrefixLoads(bytes, true));
    Bytes high = bytes;
    high[1 + 8 * 4 + 4 + 1] = 0xE9;  // the name's first byte
    read = Loaded(high, true, parent);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(static_cast<MELimit&>(*read.element).GetNameInfo().name, u"\uFFE9im");

    // A limit read from a record leaves the selection of the row it is read into as stored.
    formulatest::Typed selected("ab<I:32>y<R><S-L><S-L>");
    const Bytes row = Saved(selected.root, true);
    MemoryStream stream(row);
    RecordReader reader(stream);
    MESequence again(nullptr);
    ASSERT_TRUE(ElementRecord::ReadRow(reader, again, formulatest::kRecordVersion, true));
    EXPECT_EQ(again.GetAnchor(), 3);
    EXPECT_EQ(Saved(again, true), row);
}

}  // namespace
