#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/record/ElementRecord.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/elements/MEIntegral.h"
#include "formula/elements/MEInterUnion.h"
#include "formula/row/MESequence.h"
#include "formula/elements/MESumma.h"
#include "formula/row/MESymbol.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "support/Bytes.h"
#include "support/CaretWalk.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/TreeCases.h"
#include "support/ProbeElement.h"
#include "support/RecordBytes.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::Box;
using formulatest::Built;
using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::ProbeElement;
using formulatest::WalkPaths;
using Paths = std::vector<std::string>;

std::string Hex(int v) {
    char text[8];
    std::snprintf(text, sizeof text, "%X", v);
    return text;
}

// a, a big operator of the type with the style and its limits pre-filled, b; the body holds x.
std::unique_ptr<MESequence> Between(int type, int presence) {
    const int style = 0x80 | presence;
    std::string keys = "a<I:" + std::to_string(type) + ":" + Hex(style) + ">";
    if (presence & MEBigOperator::kBody) keys += "x<R>";
    return Built(keys + "b");
}

// The presence bits: lower limit 1, upper limit 2, body 4.
struct Presence {
    int bits;
    int count;
    std::vector<int> index;  // GetPartIndex of the lower, upper and body rows
    Paths right;             // from before a, Right step by step
    Paths left;              // from after b, Left step by step
};

// Right from a limit enters the body, skipping the other limit, and leaves when there is no
// body; Left from a limit stands before the element; Left from the body enters the part before
// it at its end, or, when the body is alone, leaves into the row. Lower "k=1", upper "n", body
// "x" between a and b.
const std::vector<Presence>& Presences() {
    static const std::vector<Presence> all = {
        {0, 0, {0, 0, 0}, {"1", "2", "3"}, {"2", "1", "0"}},
        {1,
         1,
         {1, 1, 1},
         {"1", "1/1/0", "1/1/1", "1/1/2", "1/1/3", "2", "3"},
         {"2", "1/1/3", "1/1/2", "1/1/1", "1/1/0", "1", "0"}},
        {2, 1, {0, 1, 1}, {"1", "1/1/0", "1/1/1", "2", "3"}, {"2", "1/1/1", "1/1/0", "1", "0"}},
        {3,
         2,
         {1, 2, 2},
         {"1", "1/1/0", "1/1/1", "1/1/2", "1/1/3", "2", "3"},
         {"2", "1/2/1", "1/2/0", "1", "0"}},
        {4, 1, {0, 0, 1}, {"1", "1/1/0", "1/1/1", "2", "3"}, {"2", "1/1/1", "1/1/0", "0"}},
        {5,
         2,
         {1, 1, 2},
         {"1", "1/1/0", "1/1/1", "1/1/2", "1/1/3", "1/2/0", "1/2/1", "2", "3"},
         {"2", "1/2/1", "1/2/0", "1/1/3", "1/1/2", "1/1/1", "1/1/0", "1", "0"}},
        {6,
         2,
         {0, 1, 2},
         {"1", "1/1/0", "1/1/1", "1/2/0", "1/2/1", "2", "3"},
         {"2", "1/2/1", "1/2/0", "1/1/1", "1/1/0", "1", "0"}},
        {7,
         3,
         {1, 2, 3},
         {"1", "1/1/0", "1/1/1", "1/1/2", "1/1/3", "1/3/0", "1/3/1", "2", "3"},
         {"2", "1/3/1", "1/3/0", "1/2/1", "1/2/0", "1", "0"}},
    };
    return all;
}

TEST(BigOperatorTest, PartNumberingForEveryPresence) {
    for (int type : {ElementType::kSumma, ElementType::kInterUnion, ElementType::kIntegral}) {
        for (const Presence& p : Presences()) {
            const std::string name = std::to_string(type) + " with " + std::to_string(p.bits);
            auto root = Between(type, p.bits);
            auto& op = static_cast<MEBigOperator&>(*root->GetAt(1));
            EXPECT_EQ(op.GetPartCount(), p.count) << name;
            EXPECT_EQ(
                (std::vector<int>{op.GetPartIndex(&op.LowerLimit()),
                                  op.GetPartIndex(&op.UpperLimit()), op.GetPartIndex(&op.Body())}),
                p.index)
                << name;
            EXPECT_EQ(op.GetPartIndex(root.get()), -1) << name;
            // GetPart names the present rows in the order lower, upper, body.
            std::vector<const MEObject*> present;
            for (const MESequence* row : {&op.LowerLimit(), &op.UpperLimit(), &op.Body()}) {
                const int bit = row == &op.LowerLimit()   ? MEBigOperator::kLowerLimit
                                : row == &op.UpperLimit() ? MEBigOperator::kUpperLimit
                                                          : MEBigOperator::kBody;
                if (p.bits & bit) present.push_back(row);
            }
            EXPECT_EQ(op.GetPart(0), nullptr) << name;
            for (int k = 1; k <= 4; ++k) {
                const MEObject* expected = k <= static_cast<int>(present.size())
                                               ? present[static_cast<size_t>(k - 1)]
                                               : nullptr;
                EXPECT_EQ(op.GetPart(k), expected) << name << " part " << k;
            }
        }
    }
}

TEST(BigOperatorTest, CaretWalksForEveryPresence) {
    for (int type : {ElementType::kSumma, ElementType::kInterUnion}) {
        for (const Presence& p : Presences()) {
            const std::string name = std::to_string(type) + " with " + std::to_string(p.bits);
            auto root = Between(type, p.bits);
            std::string right = "<H>";
            for (size_t i = 0; i < p.right.size(); ++i) right += "<R>";
            Paths walked = WalkPaths(*root, right);
            walked.erase(walked.begin());
            EXPECT_EQ(walked, p.right) << name << " " << PrintElement(*root);
            std::string left = "<E>";
            for (size_t i = 0; i < p.left.size(); ++i) left += "<L>";
            walked = WalkPaths(*root, left);
            walked.erase(walked.begin());
            EXPECT_EQ(walked, p.left) << name;
        }
    }
}

// Inserted from a palette's request: the limits pre-filled when the style asks for it, the
// caret at the end of the last row present; the operand takes the selection, and without one
// the selection is dropped and the caret stands after the element.
TEST(BigOperatorTest, Insertion) {
    formulatest::ExpectTrees({
        {"sum", "<I:33:8F>", "S[u8F(S[k,=,1],S[n],S[|])]", nullptr},
        {"sum of the selection", "ab<S-L><S-L><I:33:87>", "S[u87(S[k,=,1],S[n],S[^a,b|])]", nullptr},
        {"limits only", "ab<S-L><S-L><I:33:3>", "S[u3(S[],S[],S[])|]", nullptr},
        {"the sign alone", "a<S-L><I:34:30>", "S[U30(S[],S[],S[])|]", nullptr},
        {"product", "<I:34:F>x", "S[UF(S[],S[],S[x|])]", nullptr},
        {"integral", "<I:35:87>", "S[i87(S[a],S[b],S[|])]", nullptr},
        {"centred limits", "<I:35:8F>", "S[i8F(S[a],S[b],S[|])]", nullptr},
        // The bare request of type 35 has all three rows and no examples.
        {"bare integral", "<I:35>", "S[i7(S[],S[],S[|])]", nullptr},
        // Only the integrand is present; the examples go into the rows that are not shown.
        {"indefinite integral", "<I:35:84>dx", "S[i84(S[a],S[b],S[d,x|])]", nullptr},
        {"lower limit only", "<I:33:81>", "S[u81(S[k,=,1],S[n],S[])|]", nullptr},
    });

    auto root = Built("<I:35:84>");
    const auto& integral = static_cast<const MEIntegral&>(*root->GetAt(0));
    EXPECT_EQ(integral.GetPartCount(), 1);
    EXPECT_EQ(integral.GetPart(1), &integral.Body());
    EXPECT_EQ(formulatest::CaretPath(*root), "0/1/0");

    // The element takes the row's colour; the examples are ordinary symbols.
    MESequence coloured(nullptr);
    coloured.SetColor(RGB(0, 0, 200));
    PlayKeys(coloured, "<I:33:8F>", nullptr);
    auto& sum = static_cast<MESumma&>(*coloured.GetAt(0));
    EXPECT_EQ(sum.GetColor(), RGB(0, 0, 200));
    EXPECT_EQ(sum.LowerLimit().GetAt(0)->GetColor(), RGB(0, 0, 200));
    EXPECT_EQ(sum.GetSign(), u"\u2211");
}

// Filling the examples in while the element is made leaves the selection of the formula
// around it as it is.
TEST(BigOperatorTest, ExamplesLeaveTheFormulasSelection) {
    auto root = Built("ab<S-L>");
    MESumma sum(root.get(), 0x8F);
    EXPECT_EQ(PrintElement(*root), "S[a|b^]");
    EXPECT_EQ(PrintElement(sum.LowerLimit()), "S[k,=,1|]");
}

TEST(BigOperatorTest, SignsByStyle) {
    struct Case {
        int type;
        int style;
        const char16_t* sign;
    };
    const Case cases[] = {
        {ElementType::kSumma, 0x07, u"\u2211"},      {ElementType::kSumma, 0x77, u"\u2211"},
        {ElementType::kInterUnion, 0x07, u"\u220F"}, {ElementType::kInterUnion, 0x27, u"\u2210"},
        {ElementType::kInterUnion, 0x17, u"\u222A"}, {ElementType::kInterUnion, 0x37, u"\u2229"},
        {ElementType::kIntegral, 0x07, u"\u222B"},   {ElementType::kIntegral, 0x17, u"\u222C"},
        {ElementType::kIntegral, 0x27, u"\u222D"},   {ElementType::kIntegral, 0x37, u"\u222D"},
        {ElementType::kIntegral, 0x47, u"\u222E"},   {ElementType::kIntegral, 0x57, u"\u222F"},
        {ElementType::kIntegral, 0x67, u"\u2230"},   {ElementType::kIntegral, 0x77, u"\u2230"},
    };
    for (const Case& c : cases) {
        auto root = Built("<I:" + std::to_string(c.type) + ":" + Hex(c.style) + ">");
        const auto& op = static_cast<const MEBigOperator&>(*root->GetAt(0));
        EXPECT_EQ(op.GetType(), c.type);
        EXPECT_EQ(op.GetSign(), c.sign) << c.type << " " << Hex(c.style);
        EXPECT_EQ(op.GetSignInfo().sign, c.sign);
    }
}

// Exits the tables give for parts that are handed a move; the parent is a probe that answers
// every exit with true.
TEST(BigOperatorTest, ChildExits) {
    using Exit = bool (MEObject::*)(bool);
    struct Case {
        int style;
        Exit exit;
        int from;
        int caret;  // after
        std::vector<std::string> parent;
        bool answer;
    };
    const Exit left = &MEObject::ChildExitLeft;
    const Exit right = &MEObject::ChildExitRight;
    const Exit up = &MEObject::ChildExitUp;
    const Exit down = &MEObject::ChildExitDown;
    const Exit home = &MEObject::ChildExitHome;
    const Exit end = &MEObject::ChildExitEnd;
    const std::vector<Case> cases = {
        // Up from the lower limit enters the upper one, Down from the upper one the lower one;
        // the other ways leave through the parent without clearing the selection.
        {7, up, 1, 2, {}, false},
        {7, up, 2, 2, {"ChildExitUp(0)"}, true},
        {7, up, 3, 3, {"ChildExitUp(0)"}, true},
        {7, down, 2, 1, {}, false},
        {7, down, 1, 1, {"ChildExitDown(0)"}, true},
        {7, down, 3, 3, {"ChildExitDown(0)"}, true},
        {5, up, 1, 1, {"ChildExitUp(0)"}, true},
        {6, down, 1, 1, {"ChildExitDown(0)"}, true},
        // Before the element the parent decides.
        {7, up, 0, 0, {"ChildExitUp(0)"}, true},
        {7, down, 0, 0, {"ChildExitDown(0)"}, true},
        // Left from a limit stands before the element without clearing the selection.
        {7, left, 2, 0, {}, false},
        {3, right, 2, 2, {"ChildExitRight(0)"}, true},
        {6, right, 1, 2, {}, false},
        // Home stands before the element; End goes to the last part, or on from it.
        {7, home, 2, 0, {"ResetSelection"}, false},
        {7, end, 1, 3, {"ResetSelection"}, false},
        {3, end, 1, 2, {"ResetSelection"}, false},
        {3, end, 2, 2, {"ChildExitEnd(0)"}, false},
    };
    for (const Case& c : cases) {
        ProbeElement parent;
        parent.exitAnswer = true;
        MESumma sum(&parent, static_cast<uint16_t>(c.style));
        sum.SetCaret(c.from);
        const bool answer = (sum.*c.exit)(false);
        const std::string name = Hex(c.style) + " from " + std::to_string(c.from);
        EXPECT_EQ(sum.GetCaret(), c.caret) << name;
        EXPECT_EQ(parent.calls, c.parent) << name;
        EXPECT_EQ(answer, c.answer) << name;
    }

    // Without any part Right from before the element leaves it; so does End within a row.
    auto root = Built("<I:34:0>b<H>");
    PlayKeys(*root, "<R>", nullptr);
    EXPECT_EQ(PrintElement(*root), "S[U0(S[],S[],S[])|b]");
    // End from a limit goes to the body where its caret stands, then to the body's end and on
    // to the end of the row.
    root = Built("a<I:33:8F>x");
    EXPECT_EQ(WalkPaths(*root, "<L><L><D><E><E><E><E>"),
              (Paths{"1/3/0", "1/2/1", "1/1/0", "1/1/3", "1/3/0", "1/3/1", "2"}));
}

// Enter inside a part changes nothing.
TEST(BigOperatorTest, EnterChangesNothing) {
    auto root = Built("<I:33:8F>x");
    int handled = 1;
    EXPECT_EQ(root->NewLine(handled), 0);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(PrintElement(*root), "S[u8F(S[k,=,1],S[n],S[x|])]");
}

// The caret, the selection, the colour and the division sign concern the rows present; the
// recognition, the unwrapping, the hash and the search for a type reach all three.
TEST(BigOperatorTest, OperationsOnTheRows) {
    FormulaNotation division;
    division.divisionSign = u'\u00F7';
    MESequence root(nullptr);
    PlayKeys(root, "<I:35:84>pi:(y", nullptr);
    auto& integral = static_cast<MEIntegral&>(*root.GetAt(0));
    // The limits, not shown, hold a and b; give them what the integrand holds as well.
    MESequence typed(nullptr);
    PlayKeys(typed, "pi:(y", nullptr);
    for (MESequence* limit : {&integral.LowerLimit(), &integral.UpperLimit()}) {
        limit->AppendClonesOf(typed);
        limit->SetCaretToEnd();
        limit->SetAnchorToEnd();
    }
    integral.SetColor(RGB(0, 150, 0));
    integral.ApplyDivisionSign(&division);
    EXPECT_EQ(integral.Body().GetColor(), RGB(0, 150, 0));
    EXPECT_EQ(integral.LowerLimit().GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(PrintElement(integral.Body()), "S[p,i,\u00F7,B30(S[y|])]");
    EXPECT_EQ(PrintElement(integral.LowerLimit()), "S[a,p,i,:,B30(S[y])|]");

    integral.RecognizeFunctionNames(nullptr);
    for (const MESequence* limit : {&integral.LowerLimit(), &integral.UpperLimit()}) {
        ASSERT_EQ(limit->GetCount(), 4);
        EXPECT_EQ(PrintElement(*limit->GetAt(1)), "{3}");
    }
    EXPECT_EQ(integral.FindFirstOfType(ElementType::kBrackets), integral.LowerLimit().GetAt(3));
    EXPECT_EQ(integral.ComputeHash(), integral.LowerLimit().ComputeHash() +
                                          integral.UpperLimit().ComputeHash() +
                                          integral.Body().ComputeHash());

    // A selection in a row that is not shown is not the element's.
    integral.LowerLimit().SetAnchor(0);
    EXPECT_FALSE(integral.HasSelection());
    integral.Body().SetAnchor(0);
    EXPECT_TRUE(integral.HasSelection());
    integral.ClearSelection();
    EXPECT_EQ(integral.LowerLimit().GetAnchor(), 0);
    EXPECT_FALSE(integral.HasSelection());
    integral.LowerLimit().SetCaret(4);
    integral.CaretToStart();
    EXPECT_EQ(integral.LowerLimit().GetCaret(), 4);
    EXPECT_EQ(integral.Body().GetCaret(), 0);

    // Unwrapping reaches the hidden rows too.
    MESequence bracketed(nullptr);
    PlayKeys(bracketed, "(z", nullptr);
    integral.LowerLimit().RemoveAll();
    integral.LowerLimit().AppendClonesOf(bracketed);
    integral.UnwrapSoleBrackets();
    EXPECT_EQ(integral.LowerLimit().GetAt(0)->GetType(), ElementType::kSymbol);
}

TEST(BigOperatorTest, Equality) {
    auto a = Built("<I:33:87>x");
    auto b = Built("<I:33:87>x<H>");
    EXPECT_TRUE(a->GetAt(0)->IsEqual(*b->GetAt(0)));
    EXPECT_EQ(a->GetAt(0)->ComputeHash(), b->GetAt(0)->ComputeHash());
    // The same rows with other placement bits, or another sign, are another element.
    EXPECT_FALSE(a->GetAt(0)->IsEqual(*Built("<I:33:8F>x")->GetAt(0)));
    EXPECT_FALSE(Built("<I:35:7>x")->GetAt(0)->IsEqual(*Built("<I:35:17>x")->GetAt(0)));
    EXPECT_FALSE(Built("<I:34:7>x")->GetAt(0)->IsEqual(*Built("<I:35:7>x")->GetAt(0)));
    EXPECT_FALSE(a->GetAt(0)->Matches(*Built("<I:33:8F>x")->GetAt(0), false));
    EXPECT_TRUE(a->GetAt(0)->Matches(*Built("<I:33:87>X")->GetAt(0), false));

    // Copies are deep and keep the style, the sign and the parts in use.
    auto product = Built("<I:34:35>x");
    const MEObject& original = *product->GetAt(0);
    std::unique_ptr<MEObject> copy = original.Clone();
    const auto& op = static_cast<const MEInterUnion&>(*copy);
    EXPECT_TRUE(copy->IsEqual(original));
    EXPECT_EQ(op.GetStyle(), 0x35);
    EXPECT_EQ(op.GetSign(), u"\u2229");
    EXPECT_EQ(op.GetPartCount(), 2);
    EXPECT_EQ(op.GetPart(2), &op.Body());
    EXPECT_EQ(op.Body().GetParent(), &op);
    EXPECT_EQ(PrintElement(op), "U35(S[],S[],S[x|])");
}

// A formula typed and laid out at (0, 0) with the symbol fixture's fonts: entry 0 -16 (ascent
// 16, descent 4, advance 8), entry 1 -20 (ascent 20, descent 5, advance 10). The limits are
// 0.7 of that: "k=1" is 21 wide (the relation takes room on both sides), 13 + 4 high; "n", "a" and
// "b" 7 wide, 13 + 4 high. The body x is 10 wide, 20 + 5 high.
struct Laid : formulatest::SymbolFixture {
    explicit Laid(std::string_view keys) {
        PlayKeys(root, keys, nullptr);
        root.Measure(dc, fonts, nullptr);
        root.SetPosition(0, 0);
    }
    MEBigOperator& Op() const { return static_cast<MEBigOperator&>(*root.GetAt(0)); }
    // The element, its lower limit, upper limit and body, and the sign's place.
    std::vector<std::string> Boxes() const {
        const MEBigOperator& op = Op();
        const MEBigOperator::SignInfo sign = op.GetSignInfo();
        return {Box(op), Box(op.LowerLimit()), Box(op.UpperLimit()), Box(op.Body()),
                "sign " + std::to_string(sign.x) + "," + std::to_string(sign.top) + " " +
                    std::to_string(sign.width) + "x" + std::to_string(sign.ascent) + "+" +
                    std::to_string(sign.descent)};
    }
    MESequence root{nullptr};
};

TEST(BigOperatorTest, Layout) {
    struct Case {
        const char* name;
        const char* keys;
        std::vector<std::string> boxes;
    };
    const std::vector<Case> cases = {
        // The sign in upright Times New Roman of entry 1: 10 wide, 25 high, ascent 20. The
        // upper limit sits on the sign's top, which is set 14 lower so that the upper limit
        // starts at the element's top margin.
        {"sum",
         "<I:33:87>x",
         {"0,0 54x38+25", "15,45 21x13+4", "15,3 7x13+4", "39,17 10x20+5", "sign 5,20 10x20+5"}},
        // The lower limit, wider than the sign, starts at the margin and pushes the sign and
        // the upper limit 5 to the right; the body starts 3 right of the limit.
        {"sum with centred limits",
         "<I:33:8F>x",
         {"0,0 44x38+25", "5,45 21x13+4", "11,3 7x13+4", "29,17 10x20+5", "sign 10,20 10x20+5"}},
        // The product keeps the formula's italic entry 1; the body's baseline is the sign's.
        {"product",
         "<I:34:87>x",
         {"0,0 54x40+25", "15,45 21x13+4", "15,3 7x13+4", "39,20 10x20+5", "sign 5,20 10x20+5"}},
        // The union: bold Lucida Sans Unicode at 1.5 times (-24, -30): 16 wide, 29 + 8 high; the
        // gap is 3 and the upper gap 7.
        {"union",
         "<I:34:97>x",
         {"0,0 60x39+31", "21,50 21x13+4", "21,3 7x13+4", "45,19 10x20+5", "sign 5,13 16x29+8"}},
        // The coproduct at 1.2 times (-19, -24): 12 wide, 24 + 6 high; gaps 2 and 2.
        {"coproduct",
         "<I:34:A7>x",
         {"0,0 56x40+28", "17,48 21x13+4", "17,3 7x13+4", "41,20 10x20+5", "sign 5,18 12x24+6"}},
        // The integral sign at twice the size (-40: 20 wide, 50 high) is set on the descent of
        // the formula's Latin font: ascent (5 + 50) / 2. Its top lies 0.6 of its height above
        // the integrand's baseline; the lower limit reaches half the sign's descent up into it.
        {"integral",
         "<I:35:87>x",
         {"0,0 49x50+43", "25,59 7x13+4", "25,3 7x13+4", "34,30 10x20+5", "sign 5,20 20x27+23"}},
        {"integral with centred limits",
         "<I:35:8F>x",
         {"0,0 42x50+43", "11,70 7x13+4", "11,3 7x13+4", "27,30 10x20+5", "sign 5,20 20x27+23"}},
        // A double integral rises 0.75 of its height.
        {"double integral",
         "<I:35:97>x",
         {"0,0 49x57+43", "25,59 7x13+4", "25,3 7x13+4", "34,37 10x20+5", "sign 5,20 20x27+23"}},
    };
    for (const Case& c : cases) {
        Laid laid(c.keys);
        EXPECT_EQ(laid.Boxes(), c.boxes) << c.name;
        EXPECT_EQ(laid.Op().GetHitWidth(), laid.Op().GetWidth() - 2) << c.name;
        EXPECT_EQ(laid.Op().GetLimitFontSet().GetHeight(1), 14) << c.name;
    }
}

TEST(BigOperatorTest, SignFonts) {
    struct Case {
        const char* keys;
        const char16_t* face;
        int height0, height1, weight, italic1;
    };
    const Case cases[] = {
        {"<I:33:7>", u"Times New Roman", -16, -20, 400, 0},
        {"<I:34:7>", u"Times New Roman", -16, -20, 400, 1},
        {"<I:34:17>", u"Lucida Sans Unicode", -24, -30, 700, 1},
        {"<I:34:37>", u"Lucida Sans Unicode", -24, -30, 700, 1},
        {"<I:34:27>", u"Lucida Sans Unicode", -19, -24, 400, 1},
        {"<I:35:7>", u"Times New Roman", -32, -40, 400, 1},
        {"<I:35:47>", u"Lucida Sans Unicode", -32, -40, 400, 1},
    };
    for (const Case& c : cases) {
        Laid laid(c.keys);
        LOGFONTW first;
        LOGFONTW second;
        laid.Op().GetSignFontSet().GetAt(0, first);
        laid.Op().GetSignFontSet().GetAt(1, second);
        EXPECT_EQ(FaceName(first), c.face) << c.keys;
        EXPECT_EQ(FaceName(second), c.face) << c.keys;
        EXPECT_EQ(first.lfHeight, c.height0) << c.keys;
        EXPECT_EQ(second.lfHeight, c.height1) << c.keys;
        EXPECT_EQ(second.lfWeight, c.weight) << c.keys;
        EXPECT_EQ(second.lfItalic, c.italic1) << c.keys;
    }
    // Without limits the limit fonts are not made.
    Laid bare("<I:33:4>x");
    EXPECT_EQ(bare.Op().GetLimitFontSet().Count(), 0);
}

// The sign is text in the device context's colour, in entry 1 of the sign fonts (entry 0 for
// the integral); the grey frame surrounds a non-empty body holding the caret, whether or not
// the element is active.
TEST(BigOperatorTest, Drawing) {
    struct Case {
        const char* keys;
        std::vector<std::string> calls;
    };
    const std::string frame = "SelectPen(0,1,808080)";
    const std::vector<Case> cases = {
        {"<I:33:87>x",
         {formulatest::SelectLine("Times New Roman", -20, 0, 0), "TextOut(5,20,\"\u2211\")", frame,
          "Rectangle(36,14,53,45)"}},
        {"<I:35:87>x",
         {formulatest::SelectLine("Times New Roman", -32, 0, 1), "TextOut(5,20,\"\u222B\")", frame,
          "Rectangle(31,27,48,58)"}},
        // An empty body gets no frame, nor does a body without the caret.
        {"<I:33:87>",
         {formulatest::SelectLine("Times New Roman", -20, 0, 0), "TextOut(5,20,\"\u2211\")"}},
        {"<I:33:87>x<L><L><U>",
         {formulatest::SelectLine("Times New Roman", -20, 0, 0), "TextOut(5,20,\"\u2211\")"}},
    };
    for (const Case& c : cases) {
        Laid laid(c.keys);
        laid.dc.ClearLog();
        laid.Op().Draw(laid.dc, laid.fonts, false, false);
        std::vector<std::string> calls;
        const std::vector<std::string>& log = laid.dc.Log();
        for (size_t i = 0; i < log.size(); ++i) {
            const std::string& line = log[i];
            // The sign with the font selected for it, and the frame with its pen (an empty
            // row's own box is drawn with another pen).
            if (line.starts_with("TextOut(5,")) {
                calls.push_back(log[i - 1]);
                calls.push_back(line);
            } else if (line == frame && i + 1 < log.size()) {
                calls.push_back(line);
                calls.push_back(log[i + 1]);
            }
        }
        EXPECT_EQ(calls, c.calls) << c.keys;
    }
}

// Which part a point reaches, and where the caret then stands.
TEST(BigOperatorTest, HitTest) {
    struct Case {
        const char* name;
        const char* keys;
        int x, y;
        const char* path;
    };
    const std::vector<Case> cases = {
        // Sum at (0, 0): sign 5..15, limits from 15, body from 39, width 54.
        {"before the sum", "<I:33:87>x", 9, 30, "0"},
        {"on the sign", "<I:33:87>x", 10, 30, "0/2/0"},
        // Between the limits the middle of the sign decides: upper bottom 20 + 12.
        {"upper limit", "<I:33:87>x", 20, 31, "0/2/1"},
        {"lower limit", "<I:33:87>x", 20, 32, "0/1/1"},
        // A point outside a limit's box is moved into it.
        {"below the lower limit", "<I:33:87>x", 16, 90, "0/1/0"},
        {"body", "<I:33:87>x", 45, 0, "0/3/1"},
        // Left of the body's start it stays in the body.
        {"before the body", "<I:33:87>x", 38, 0, "0/3/0"},
        {"right margin", "<I:33:87>x", 52, 30, "1"},
        // Only one limit: it takes every point left of the body.
        {"only a lower limit", "<I:33:85>x", 20, 0, "0/1/1"},
        // The indefinite integral: before it the 5-pixel margin, then the integrand.
        {"before an indefinite integral", "<I:35:84>x", 4, 30, "0"},
        {"sign of an indefinite integral", "<I:35:84>x", 5, 30, "0/1/0"},
        {"integrand", "<I:35:84>x", 39, 30, "0/1/1"},
        {"after an indefinite integral", "<I:35:84>x", 40, 30, "1"},
        // Limits at the right of the integral: the left half of the sign stands before it.
        {"left half of the sign", "<I:35:87>x", 14, 30, "0"},
        {"right half of the sign", "<I:35:87>x", 15, 30, "0/2/0"},
    };
    for (const Case& c : cases) {
        Laid laid(c.keys);
        EXPECT_EQ(formulatest::HitPath(laid.root, c.x, c.y), c.path) << c.name;
    }
}

// --- Records.

using formulatest::Base;
using formulatest::Bytes;
using formulatest::Fonts;
using formulatest::HexBytes;
using formulatest::I32;
using formulatest::Loaded;
using formulatest::Row;
using formulatest::Saved;
using formulatest::ToHex;
using formulatest::Typed;

const std::string kLower = "53 03000000 73 6B00 73 3D00 73 3100";  // k = 1
const std::string kUpper = "53 01000000 73 6E00";                  // n
const std::string kBodyX = "53 01000000 73 7800";                  // x
const std::string kEmpty = "53 00000000";

TEST(BigOperatorTest, GoldenRecordsWithoutLayout) {
    struct Case {
        const char* name;
        const char* keys;
        int version;
        std::string hex;
    };
    const std::vector<Case> cases = {
        // The style byte, then the rows; the sum's sign is stored only with layout.
        {"sum", "<I:33:87>x", 14, "75 87 " + kLower + " " + kUpper + " " + kBodyX},
        // Without a body only the limits' rows, present or not.
        {"sum without a body", "<I:33:82>", 14, "75 82 " + kLower + " " + kUpper},
        // The product's kin always carry their sign after the style byte.
        {"union", "<I:34:97>x", 14, "55 97 01 2A22 " + kLower + " " + kUpper + " " + kBodyX},
        {"product without a body", "<I:34:0>", 14, "55 00 01 0F22 " + kEmpty + " " + kEmpty},
        // The integral carries its sign after the style byte from version 1 on, and all three
        // rows whatever its style.
        {"integral", "<I:35:87>x", 1,
         "69 87 01 2B22 53 01000000 73 6100 53 01000000 73 6200 " + kBodyX},
        {"integral of version 0", "<I:35:87>x", 0,
         "69 87 53 01000000 73 6100 53 01000000 73 6200 " + kBodyX},
        {"indefinite integral", "<I:35:4>x", 14,
         "69 04 01 2B22 " + kEmpty + " " + kEmpty + " " + kBodyX},
    };
    for (const Case& c : cases) {
        Typed t(c.keys);
        EXPECT_EQ(ToHex(Saved(t.First(), false, c.version)), ToHex(HexBytes(c.hex))) << c.name;
    }
}

TEST(BigOperatorTest, GoldenRecordsWithLayout) {
    auto metrics = [](const MEBigOperator& op, bool height, bool gaps) {
        const MEBigOperator::SignInfo i = op.GetSignInfo();
        std::string hex;
        formulatest::AppendI32(hex, {i.x, i.top, i.width});
        if (height) formulatest::AppendI32(hex, {i.height});
        formulatest::AppendI32(hex, {i.ascent, i.descent});
        if (gaps) formulatest::AppendI32(hex, {i.gap, i.upperGap});
        return hex;
    };
    auto rows = [](const MEBigOperator& op, bool body) {
        return Row(op.LowerLimit(), true) + Row(op.UpperLimit(), true) +
               (body ? Row(op.Body(), true) : "");
    };
    {
        Typed t("<I:33:87>x");
        const auto& sum = static_cast<const MEBigOperator&>(t.First());
        EXPECT_EQ(ToHex(Saved(sum, true)),
                  ToHex(HexBytes("75" + Base(sum) + " " + I32(0) + " 01 1122" +
                                 metrics(sum, true, false) + Fonts(sum.GetLimitFontSet()) +
                                 Fonts(sum.GetSignFontSet()) + " 87" + rows(sum, true))));
    }
    {
        Typed t("<I:34:93>");
        const auto& product = static_cast<const MEBigOperator&>(t.First());
        EXPECT_EQ(product.GetSignInfo().gap, 3);
        EXPECT_EQ(
            ToHex(Saved(product, true)),
            ToHex(HexBytes("55" + Base(product) + " " + I32(0) + metrics(product, false, true) +
                           Fonts(product.GetLimitFontSet()) + Fonts(product.GetSignFontSet()) +
                           " 93 01 2A22" + rows(product, false))));
    }
    for (int version : {0, 1}) {
        Typed t("<I:35:87>x");
        const auto& integral = static_cast<const MEBigOperator&>(t.First());
        const std::string sign = " 01 2B22";
        EXPECT_EQ(
            ToHex(Saved(integral, true, version)),
            ToHex(HexBytes("69" + Base(integral) + " " + I32(0) + (version == 0 ? sign : "") +
                           metrics(integral, false, false) + Fonts(integral.GetLimitFontSet()) +
                           Fonts(integral.GetSignFontSet()) + " 87" + (version == 1 ? sign : "") +
                           rows(integral, true))))
            << version;
    }
}

// Every class loads what it saved, at each version, with and without layout, and saves the
// same bytes again.
TEST(BigOperatorTest, RoundTrips) {
    const char* formulas[] = {
        "<I:33:8F>x", "<I:33:81>",  "<I:33:0>",   "<I:34:F>x^2", "<I:34:B5>(x",
        "<I:34:20>",  "<I:35:87>x", "<I:35:C7>y", "<I:35:84>dx", "a<I:35:8F>b<I:33:86><I:1>",
    };
    for (const char* keys : formulas) {
        for (int version : {0, 1, 14}) {
            for (bool layout : {false, true}) {
                Typed t(keys);
                const std::string name = std::string(keys) + " version " + std::to_string(version) +
                                         (layout ? " with layout" : "");
                const Bytes bytes = Saved(t.root, layout, version);
                MESequence again(nullptr);
                MemoryStream stream(bytes);
                RecordReader reader(stream);
                ASSERT_TRUE(ElementRecord::ReadRow(reader, again, version, layout)) << name;
                EXPECT_EQ(reader.Remaining(), 0) << name;
                EXPECT_EQ(Saved(again, layout, version), bytes) << name;
                EXPECT_TRUE(again.IsEqual(t.root)) << name;
                const auto* op = dynamic_cast<const MEBigOperator*>(again.GetAt(0));
                if (!op) op = static_cast<const MEBigOperator*>(again.GetAt(1));
                const auto& original =
                    *dynamic_cast<const MEBigOperator*>(t.root.GetAt(again.GetAt(0) == op ? 0 : 1));
                EXPECT_EQ(op->GetStyle(), original.GetStyle()) << name;
                EXPECT_EQ(op->GetPartCount(), original.GetPartCount()) << name;
                if (layout) {
                    EXPECT_EQ(PrintElement(again), PrintElement(t.root)) << name;
                }
                // A version-0 integral record without layout holds no sign: the loaded element
                // keeps the plain integral sign of the loader, whatever its style.
                const bool signStored = layout || op->GetType() == ElementType::kInterUnion ||
                                        (op->GetType() == ElementType::kIntegral && version > 0);
                if (signStored || op->GetType() == ElementType::kSumma) {
                    EXPECT_EQ(op->GetSign(), original.GetSign()) << name;
                } else {
                    EXPECT_EQ(op->GetSign(), u"\u222B") << name;
                }
            }
        }
    }
}

TEST(BigOperatorTest, BadRecordsFail) {
    struct Case {
        const char* name;
        std::string hex;
        int version;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"sum", "75 07 " + kEmpty + " " + kEmpty + " " + kEmpty, 14, true},
        {"sum without its body", "75 07 " + kEmpty + " " + kEmpty, 14, false},
        {"row without its tag", "75 03 " + kEmpty + " 73 00000000", 14, false},
        {"no style byte", "75", 14, false},
        {"product", "55 04 01 0F22 " + kEmpty + " " + kEmpty + " " + kEmpty, 14, true},
        {"product without its sign", "55 04 " + kEmpty + " " + kEmpty + " " + kEmpty, 14, false},
        // The sign's length is bounded by the bytes that remain.
        {"sign longer than the record", "55 00 FF 0F22 " + kEmpty + " " + kEmpty, 14, false},
        {"empty sign", "55 00 00 " + kEmpty + " " + kEmpty, 14, true},
        {"integral of version 1", "69 04 01 2B22 " + kEmpty + " " + kEmpty + " " + kEmpty, 1, true},
        // An integral record holds all three rows whatever its style.
        {"integral without its body", "69 03 01 2B22 " + kEmpty + " " + kEmpty, 1, false},
        {"integral of version 0 read as version 1", "69 04 " + kEmpty + " " + kEmpty + " " + kEmpty,
         1, false},
    };
    for (const Case& c : cases) {
        MESequence parent(nullptr);
        EXPECT_EQ(Loaded(HexBytes(c.hex), false, parent, c.version).ok, c.ok) << c.name;
    }

    // The caret must name a row present.
    for (int caret : {0, 2, 3, -1}) {
        Typed t("<I:33:83>");
        MESequence parent(nullptr);
        t.First().SetCaret(caret);
        formulatest::LoadResult read = Loaded(Saved(t.First(), true), true, parent);
        EXPECT_EQ(read.ok, caret == 0 || caret == 2) << caret;
    }
    // Every shorter prefix of a record fails.
    for (const char* keys : {"<I:33:87>x", "<I:34:13>", "<I:35:84>x"}) {
        for (bool layout : {false, true}) {
            Typed t(keys);
            EXPECT_FALSE(formulatest::AnyPrefixLoads(Saved(t.First(), layout), layout)) << keys;
        }
    }
}

}  // namespace
