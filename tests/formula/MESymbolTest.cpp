/*
 * Checks how a single symbol behaves as a leaf of a row. It passes caret moves and editing
 * requests on to its parent, which a ProbeElement stands in for by logging each call and giving
 * preset answers. What the symbol settles by itself is tested directly: its two caret places, the
 * division sign, comparison, hash, search and cloning. The order of calls matters in the tests
 * that reuse one symbol, since its caret and code carry over from step to step.
 */
#include <gtest/gtest.h>

#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/row/MESymbol.h"
#include "support/ElementPrinter.h"
#include "support/ProbeElement.h"

namespace {

using formulatest::PrintElement;
using formulatest::ProbeElement;
using Calls = std::vector<std::string>;

// The parent is passed as a plain pointer, and the symbol is not added to it. Tests that pass one
// declare the row first, so that it outlives the symbol.
std::unique_ptr<MESymbol> Symbol(char16_t code, int style = 0, MEObject* parent = nullptr) {
    auto symbol = std::make_unique<MESymbol>(parent);
    symbol->SetCode(code);
    symbol->SetStyle(style);
    return symbol;
}

TEST(MESymbolTest, NewSymbolIsEmpty) {
    const MESymbol symbol(nullptr);
    EXPECT_EQ(symbol.GetType(), ElementType::kSymbol);
    EXPECT_EQ(symbol.GetCode(), 0);
    EXPECT_EQ(symbol.GetStyle(), 0);
    EXPECT_EQ(symbol.GetBaselineShift(), 0);
    EXPECT_EQ(symbol.GetWidth(), 0);
    EXPECT_EQ(symbol.GetColor(), 0u);
}

TEST(MESymbolTest, MovesBecomeTheParentsExits) {
    ProbeElement row;
    row.exitAnswer = true;
    auto x = Symbol(u'x', 0, &row);
    // The argument alternates between false and true from call to call, so the 0 and 1 in the log
    // show that each move hands on its own flag and not a fixed one.
    EXPECT_TRUE(x->MoveLeft(false));
    x->MoveRight(true);
    x->MoveUp(false);
    x->MoveDown(true);
    x->MoveHome(false);
    x->MoveEnd(true);
    EXPECT_EQ(row.calls, (Calls{"ChildExitLeft(0)", "ChildExitRight(1)", "ChildExitUp(0)",
                                "ChildExitDown(1)", "ChildExitHome(0)", "ChildExitEnd(1)"}));
    // Without a parent the move must not reach through the null pointer; it answers true by
    // itself.
    EXPECT_TRUE(Symbol(u'x')->MoveLeft(false));  // no row to take the caret
}

TEST(MESymbolTest, EditingRequestsGoBackToTheRow) {
    ProbeElement row;
    row.newLineAnswer = 1;
    auto x = Symbol(u'x', 0, &row);
    const FormulaNotation notation;

    x->TypeChar(u'a', 5, &notation);
    // Starts at 7, yet the row logs NewLineHere(0): the symbol clears the value before passing it
    // on, so the row never sees what the caller left in it.
    int handled = 7;
    EXPECT_EQ(x->NewLine(handled), 1);
    x->Backspace();
    x->Delete();
    x->InsertObject(Symbol(u'b'));
    MEObjectParameter request(ElementType::kFraction);
    x->Insert(request);
    ElementList list;
    list.push_back(Symbol(u'c'));
    list.push_back(Symbol(u'd'));
    // The elements move over to the row, which leaves the caller's list empty and two entries in
    // row.pasted.
    x->Paste(list);

    EXPECT_EQ(row.calls,
              (Calls{"InsertCharHere(a,5)", "NewLineHere(0)", "BackspaceHere", "DeleteHere",
                     "InsertObjectHere", "InsertHere(1)", "PasteHere(2)"}));
    ASSERT_NE(row.inserted, nullptr);
    EXPECT_EQ(PrintElement(*row.inserted), "b");
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(row.pasted.size(), 2u);

    // The symbol answers none of the requests meant for a row itself.
    row.calls.clear();
    // The calls ending in Here are what a child asks of its row. A symbol has no children, so it
    // must neither act on them nor forward them, or the cleared log would fill again.
    x->InsertCharHere(u'q', 0);
    x->InsertObjectHere(Symbol(u'r'));
    x->InsertHere(request);
    x->PasteHere(list);
    x->BackspaceHere();
    x->DeleteHere();
    x->CopySelectionTo(list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(row.calls.empty());
    EXPECT_EQ(PrintElement(*x), "x");
}

TEST(MESymbolTest, CaretSelectionAndTableAnswers) {
    auto x = Symbol(u'x');
    x->CaretToEnd();
    EXPECT_EQ(x->GetCaret(), 1);
    // The hit is accepted, but the caret stays at 1 even though the point is at the symbol's left
    // edge.
    EXPECT_EQ(x->HitTest(0, 0, false), 1);
    EXPECT_EQ(x->GetCaret(), 1);
    x->CaretToStart();
    EXPECT_EQ(x->GetCaret(), 0);
    EXPECT_FALSE(x->HasSelection());
    EXPECT_FALSE(x->AppendColumn());
    EXPECT_FALSE(x->RemoveRow(-1));
    EXPECT_FALSE(x->CanInsertColumn());
    EXPECT_FALSE(x->IsTableCommandAvailable(0));
    EXPECT_EQ(x->GetActiveOfType(ElementType::kSymbol), x.get());
    EXPECT_EQ(x->GetActiveOfType(ElementType::kSequence), nullptr);
    // Unlike GetActiveOfType, which can answer with the symbol itself, this search leaves out the
    // element it is called on, and a symbol has nothing below it.
    EXPECT_EQ(x->FindFirstOfType(ElementType::kSymbol), nullptr);
}

TEST(MESymbolTest, DivisionSignsTakeTheNotationsSign) {
    FormulaNotation notation;
    notation.divisionSign = 0x00F7;
    struct Case {
        char16_t code;
        int style;
        char16_t after;
    };
    // Both the colon and U+00F7 count as division signs and take the notation's sign whatever
    // their style, while the slash is left alone. The style must survive in each case.
    const Case cases[] = {
        {u':', 0, 0x00F7}, {u':', 5, 0x00F7}, {0x00F7, 6, 0x00F7}, {u'/', 0, u'/'}};
    for (const Case& c : cases) {
        auto s = Symbol(c.code, c.style);
        s->ApplyDivisionSign(&notation);
        EXPECT_EQ(s->GetCode(), c.after) << int(c.code);
        EXPECT_EQ(s->GetStyle(), c.style);
    }
    // The replacement works in the other direction too: with a colon in the notation, U+00F7 turns
    // into a colon.
    notation.divisionSign = u':';
    auto divide = Symbol(0x00F7);
    divide->ApplyDivisionSign(&notation);
    EXPECT_EQ(divide->GetCode(), u':');
    // A null notation is allowed and changes nothing.
    divide->ApplyDivisionSign(nullptr);
    EXPECT_EQ(divide->GetCode(), u':');
}

TEST(MESymbolTest, MatchesEqualityAndHash) {
    struct Case {
        char16_t code;
        int style;
        char16_t pattern;
        int patternStyle;
        bool matches;
        bool matchesWithCase;
        bool equal;
    };
    // Matching can ignore case but not style, so a in style 0 never matches a in style 5. IsEqual
    // follows the case-sensitive column in each of these rows.
    const Case cases[] = {
        {u'A', 0, u'a', 0, true, false, false},
        {u'a', 0, u'a', 0, true, true, true},
        {u'a', 0, u'a', 5, false, false, false},
        {0x03A3, 0, 0x03C3, 0, true, false, false},  // Greek capital and small sigma
        {u'1', 0, u'2', 0, false, false, false},
    };
    for (const Case& c : cases) {
        const auto s = Symbol(c.code, c.style);
        const auto p = Symbol(c.pattern, c.patternStyle);
        EXPECT_EQ(s->Matches(*p, false), c.matches) << PrintElement(*s);
        EXPECT_EQ(s->Matches(*p, true), c.matchesWithCase) << PrintElement(*s);
        EXPECT_EQ(s->IsEqual(*p), c.equal) << PrintElement(*s);
    }
    // An element of another type must give false, so the type has to be checked before any code is
    // compared.
    ProbeElement notSymbol;
    EXPECT_FALSE(Symbol(u'a')->Matches(notSymbol, false));
    EXPECT_FALSE(Symbol(u'a')->IsEqual(notSymbol));

    // The expected values follow (style + 1) * code: 1 * 97 for a plain a, 6 * 97 for style 5, and
    // 0 for any style once the code is 0.
    EXPECT_EQ(Symbol(u'a')->ComputeHash(), 97);
    EXPECT_EQ(Symbol(u'a', 5)->ComputeHash(), 6 * 97);
    EXPECT_EQ(Symbol(0, 9)->ComputeHash(), 0);
    // Any stored style gives a hash, without overflow.
    EXPECT_EQ(Symbol(2, INT32_MAX)->ComputeHash(), 0);
}

TEST(MESymbolTest, FindNextLooksBackwardOnlyFromAfterTheSymbol) {
    auto x = Symbol(u'x');
    const auto pattern = Symbol(u'X');
    EXPECT_EQ(x->FindNext(*pattern, true, false, true, true), x.get());
    // The pattern differs from the symbol only in case, so setting the second flag loses the
    // match.
    EXPECT_EQ(x->FindNext(*pattern, true, true, true, true), nullptr);
    // The first flag gives the direction. Backwards, the symbol counts only once the caret has
    // passed it: nothing is found here, but the same call succeeds after CaretToEnd.
    EXPECT_EQ(x->FindNext(*pattern, false, false, true, true), nullptr);
    x->CaretToEnd();
    EXPECT_EQ(x->FindNext(*pattern, false, false, true, true), x.get());
}

TEST(MESymbolTest, CloneCopiesEverything) {
    ProbeElement row;
    auto s = Symbol(u'a', 5, &row);
    s->SetColor(RGB(9, 8, 7));
    s->SetPosition(4, 5);
    s->CaretToEnd();
    const std::unique_ptr<MEObject> clone = s->Clone();
    const auto* copy = dynamic_cast<const MESymbol*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The clone names the same parent although the row has not taken it in, so the parent pointer
    // alone does not show that a symbol belongs to a row.
    EXPECT_EQ(copy->GetParent(), &row);
    EXPECT_EQ(PrintElement(*copy), "a{5}");
    EXPECT_EQ(copy->GetColor(), RGB(9, 8, 7));
    EXPECT_EQ(copy->GetX(), 4);
    EXPECT_EQ(copy->GetCaret(), 1);
}

}  // namespace
