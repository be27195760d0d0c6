#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/elements/MEAbs.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEDefFunc.h"
#include "formula/elements/MEFraction.h"
#include "formula/elements/MEIndex.h"
#include "formula/elements/MEIntegral.h"
#include "formula/elements/MEInterUnion.h"
#include "formula/elements/MELimit.h"
#include "formula/elements/MELogarithm.h"
#include "formula/elements/MENRoot.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MEPowerIndex.h"
#include "formula/elements/MERoot.h"
#include "formula/row/MESequence.h"
#include "formula/elements/MESpecialLogarithm.h"
#include "formula/elements/MESumma.h"
#include "formula/row/MESymbol.h"
#include "formula/elements/METrigFunc.h"
#include "support/CaretWalk.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/TreeCases.h"
#include "support/ProbeElement.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::Built;
using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::ProbeElement;
using Calls = std::vector<std::string>;

// Makes an element of each class with the given parent.
using Maker = std::function<std::unique_ptr<MECompound>(MEObject*)>;

template <class Element>
Maker MakerOf() {
    return [](MEObject* parent) { return std::make_unique<Element>(parent); };
}

const std::vector<std::pair<std::string, Maker>>& EveryClass() {
    static const std::vector<std::pair<std::string, Maker>> classes = {
        {"fraction", MakerOf<MEFraction>()},
        {"power", MakerOf<MEPower>()},
        {"index", MakerOf<MEIndex>()},
        {"power-index", MakerOf<MEPowerIndex>()},
        {"root", MakerOf<MERoot>()},
        {"n-th root", MakerOf<MENRoot>()},
        {"brackets", [](MEObject* parent) { return std::make_unique<MEBrackets>(parent, 0x30); }},
        {"abs", MakerOf<MEAbs>()},
        {"sum", [](MEObject* parent) { return std::make_unique<MESumma>(parent, 0x87); }},
        {"product", [](MEObject* parent) { return std::make_unique<MEInterUnion>(parent, 0x07); }},
        {"integral", [](MEObject* parent) { return std::make_unique<MEIntegral>(parent, 0x84); }},
        {"limit", MakerOf<MELimit>()},
        {"user function", [](MEObject* parent) { return std::make_unique<MEDefFunc>(parent, 1); }},
        {"logarithm", [](MEObject* parent) { return std::make_unique<MELogarithm>(parent, 0); }},
        {"natural logarithm",
         [](MEObject* parent) { return std::make_unique<MESpecLogarithm>(parent, 18, u"ln"); }},
        {"sine", [](MEObject* parent) { return std::make_unique<METrigFunc>(parent, 19, u"sin"); }},
    };
    return classes;
}

// The row the caret path reaches inside the element: the part the caret is in, or the part's
// own part where that is an element (the argument of a logarithm).
const MESequence& RowAtCaret(const MECompound& element) {
    const MEObject* part = element.GetPart(element.GetCaret());
    while (const auto* inner = dynamic_cast<const MECompound*>(part)) {
        part = inner->GetPart(inner->GetCaret());
    }
    return static_cast<const MESequence&>(*part);
}

std::unique_ptr<MECompound> Make(const std::string& name, MEObject* parent) {
    for (const auto& [n, make] : EveryClass()) {
        if (n == name) return make(parent);
    }
    ADD_FAILURE() << name;
    return nullptr;
}

// The caret walks through every element by keys, the formula repainted after each. The path
// after each key lists each row's caret index and, where the path enters a compound element,
// the part it enters.
TEST(MECompoundTest, CaretWalks) {
    struct Walk {
        const char* name;
        const char* build;
        const char* tree;
        const char* keys;
        std::vector<const char*> path;  // after each key
    };
    const std::vector<Walk> walks = {
        // Right leaves the numerator past the fraction; the denominator is reached by Down,
        // entered from the right at its end; Home at a part's start stands before the element.
        {"fraction",
         "a<I:1>b<D>c<R>d",
         "S[a,F(S[b],S[c]),d|]",
         "<H><R><R><R><R><L><U><H><E>",
         {"0", "1", "1/1/0", "1/1/1", "2", "1/2/1", "1/1/0", "1", "3"}},
        // Left out of the exponent stands between the base and the power.
        {"power",
         "x^2<R>y",
         "S[x,P(S[2]),y|]",
         "<H><R><R><R><R><L><L><L><L>",
         {"0", "1", "1/1/0", "1/1/1", "2", "1/1/1", "1/1/0", "1", "0"}},
        {"index",
         "x<I:4>1<R>y",
         "S[x,I(S[1]),y|]",
         "<H><R><R><R><R><L><H><H><E>",
         {"0", "1", "1/1/0", "1/1/1", "2", "1/1/1", "1/1/0", "1", "3"}},
        // The index is part 1 and the exponent part 2; End from the index goes on to the
        // exponent where its caret stands.
        {"power with index",
         "x<I:5>2<D>1<R>y",
         "S[x,p(S[2],S[1]),y|]",
         "<H><R><R><R><U><R><R><L><D><E><E><E>",
         {"0", "1", "1/1/0", "1/1/1", "1/2/0", "1/2/1", "2", "1/2/1", "1/1/0", "1/1/1", "1/2/1",
          "3"}},
        {"square root",
         "<I:6>x<R>y",
         "S[r(S[x]),y|]",
         "<H><R><R><R><L><L><L><L>",
         {"0", "0/1/0", "0/1/1", "1", "0/1/1", "0/1/0", "0", "0"}},
        // The degree is part 1: Right from its end enters the radicand, Left from the
        // radicand's start enters the degree at its end, and so do Down and Up.
        {"n-th root",
         "<I:7>x<L><L>n<R><R><R>",
         "S[R(S[x],S[n])|]",
         "<H><R><R><R><R><L><L><D><U><E><L><L><L>",
         {"0", "0/1/0", "0/1/1", "0/2/0", "0/2/1", "0/2/0", "0/1/1", "0/2/0", "0/1/1", "0/2/0",
          "0/1/1", "0/1/0", "0"}},
        {"brackets",
         "(x<R>y",
         "S[B30(S[x]),y|]",
         "<H><R><R><R><L><L><L><E>",
         {"0", "0/1/0", "0/1/1", "1", "0/1/1", "0/1/0", "0", "2"}},
        {"absolute value",
         "<I:9>x<R>y",
         "S[A(S[x]),y|]",
         "<H><R><R><R><L><L><L><E>",
         {"0", "0/1/0", "0/1/1", "1", "0/1/1", "0/1/0", "0", "2"}},
    };
    for (const Walk& w : walks) {
        auto root = Built(w.build);
        EXPECT_EQ(PrintElement(*root), w.tree) << w.name;
        EXPECT_EQ(formulatest::WalkPaths(*root, w.keys),
                  std::vector<std::string>(w.path.begin(), w.path.end()))
            << w.name;
    }
}

TEST(MECompoundTest, SelectingOverAnElement) {
    formulatest::ExpectTrees({
        // Shift+Right before an element takes the whole element into the selection.
        {"right over a fraction", "a<I:1>b<R><R><H><R><S-R>", "S[a^F(S[b],S[])|]", nullptr},
        {"left over a power", "x^2<R><S-L>", "S[x|P(S[2])^]", nullptr},
        // Within a part the selection stays in that part's row.
        {"inside a numerator", "<I:1>ab<S-L>", "S[F(S[a|b^],S[])]", nullptr},
        // Down with Shift leaves the numerator for the parent instead of the denominator.
        {"down with shift", "<I:1>a<S-D>", "S[F(S[a|],S[])]", nullptr},
    });

    // Whatever part holds it, a selection inside counts as the element's.
    auto root = Built("<I:1>a<D>bc<S-L>");
    auto* fraction = static_cast<MECompound*>(root->GetAt(0));
    EXPECT_TRUE(fraction->HasSelection());
    EXPECT_TRUE(root->HasSelectionDeep(true));
    fraction->SetCaret(1);  // the selection stays in the denominator
    EXPECT_TRUE(fraction->HasSelection());
    // A plain move clears every selection of the formula, climbing to the root.
    PlayKeys(*root, "<H>", nullptr);
    EXPECT_FALSE(fraction->HasSelection());
}

// Each exit as the class tables give it: where the caret goes, what the parent is asked and
// the answer.
TEST(MECompoundTest, ChildExits) {
    using Exit = bool (MEObject::*)(bool);
    struct Case {
        const char* element;
        Exit exit;
        int from;
        bool select;
        int caret;  // after
        Calls parent;
        bool answer;
    };
    const Exit left = &MEObject::ChildExitLeft;
    const Exit right = &MEObject::ChildExitRight;
    const Exit up = &MEObject::ChildExitUp;
    const Exit down = &MEObject::ChildExitDown;
    const Exit home = &MEObject::ChildExitHome;
    const Exit end = &MEObject::ChildExitEnd;
    const Calls reset{"ResetSelection"};
    // The probe parent answers every exit with true.
    const std::vector<Case> cases = {
        {"fraction", left, 2, false, 0, reset, false},
        {"fraction", left, 1, true, 0, {}, false},
        {"fraction", right, 1, false, 1, {"ChildExitRight(0)"}, true},
        {"fraction", up, 1, false, 1, {"ChildExitUp(0)"}, true},
        {"fraction", up, 2, false, 1, {}, false},
        {"fraction", up, 2, true, 2, {"ChildExitUp(1)"}, true},
        {"fraction", down, 1, false, 2, {}, false},
        {"fraction", down, 1, true, 1, {"ChildExitDown(1)"}, true},
        {"fraction", down, 2, false, 2, {"ChildExitDown(0)"}, true},
        {"fraction", end, 1, false, 1, {"ChildExitEnd(0)"}, false},
        {"fraction", home, 2, false, 0, reset, false},
        {"power", left, 1, false, 0, {}, false},
        {"power", right, 1, true, 1, {"ChildExitRight(1)"}, true},
        {"power", up, 1, false, 1, {"ChildExitUp(0)", "ResetSelection"}, true},
        {"power", down, 1, true, 1, {"ChildExitDown(1)"}, true},
        {"power", end, 1, true, 1, {"ChildExitEnd(1)"}, false},
        {"power", home, 1, true, 0, {}, false},
        {"index", left, 1, false, 0, {}, false},
        {"power-index", left, 2, false, 0, {}, false},
        {"power-index", up, 1, true, 2, {}, false},
        {"power-index", up, 2, false, 2, {"ChildExitUp(0)"}, true},
        {"power-index", down, 2, true, 1, {}, false},
        {"power-index", down, 1, false, 1, {"ChildExitDown(0)"}, true},
        {"power-index", end, 1, false, 2, reset, false},
        {"power-index", end, 1, true, 2, {}, false},
        {"power-index", end, 2, false, 2, {"ChildExitEnd(0)"}, false},
        {"root", left, 1, false, 0, {}, false},
        {"root", right, 1, false, 1, {"ChildExitRight(0)"}, true},
        {"n-th root", left, 1, false, 0, {}, false},
        {"n-th root", left, 2, true, 1, {}, false},
        {"n-th root", right, 1, true, 2, {}, false},
        {"n-th root", right, 2, false, 2, {"ChildExitRight(0)"}, true},
        {"n-th root", up, 2, true, 1, {}, false},
        {"n-th root", up, 1, false, 1, {"ChildExitUp(0)"}, true},
        {"n-th root", down, 1, true, 2, {}, false},
        {"n-th root", down, 2, false, 2, {"ChildExitDown(0)"}, true},
        {"n-th root", end, 1, false, 2, reset, false},
        {"brackets", left, 1, false, 0, reset, false},
        {"brackets", left, 1, true, 0, {}, false},
        {"brackets", up, 1, true, 1, {"ChildExitUp(1)"}, true},
        {"abs", left, 1, false, 0, reset, false},
        {"abs", end, 1, false, 1, {"ChildExitEnd(0)"}, false},
        // Before the element the parent decides.
        {"fraction", left, 0, false, 0, {"ChildExitLeft(0)"}, true},
        {"n-th root", up, 0, true, 0, {"ChildExitUp(1)"}, true},
    };
    for (const Case& c : cases) {
        ProbeElement parent;
        parent.exitAnswer = true;
        auto element = Make(c.element, &parent);
        element->SetCaret(c.from);
        const bool answer = ((*element).*c.exit)(c.select);
        const std::string name = std::string(c.element) + " from " + std::to_string(c.from) +
                                 (c.select ? " with shift" : "");
        EXPECT_EQ(element->GetCaret(), c.caret) << name;
        EXPECT_EQ(parent.calls, c.parent) << name;
        EXPECT_EQ(answer, c.answer) << name;
    }

    // Without a parent, End from the last part and the parent's exits leave the formula.
    MEFraction alone(nullptr);
    alone.SetCaret(2);
    EXPECT_TRUE(alone.ChildExitEnd(false));
    EXPECT_TRUE(alone.ChildExitRight(false));
    // Left from the empty denominator puts the caret before the fraction; a fraction never
    // answers that a horizontal move from inside left the formula.
    alone.SetCaret(2);
    EXPECT_FALSE(alone.MoveLeft(false));
    EXPECT_EQ(alone.GetCaret(), 0);
}

// Requests with the caret before the element go to the parent row's Here operations; inside,
// to the active part (a key without the notation).
TEST(MECompoundTest, RoutedRequests) {
    const FormulaNotation notation;
    for (const auto& [name, make] : EveryClass()) {
        ProbeElement parent;
        auto element = make(&parent);
        element->TypeChar(u'x', 0, &notation);
        int handled = 7;
        element->NewLine(handled);
        element->Backspace();
        element->Insert(MEObjectParameter(ElementType::kFraction));
        ElementList list;
        list.push_back(std::make_unique<MESymbol>(nullptr));
        element->Paste(list);
        element->InsertObject(std::make_unique<MESymbol>(nullptr));
        // Delete before a power or index deletes inside its script row instead.
        element->Delete();
        Calls expected{"InsertCharHere(x,0)", "NewLineHere(0)", "BackspaceHere",
                       "InsertHere(1)",       "PasteHere(1)",   "InsertObjectHere"};
        const int type = element->GetType();
        if (type != ElementType::kPower && type != ElementType::kIndex) {
            expected.push_back("DeleteHere");
        }
        EXPECT_EQ(parent.calls, expected) << name;
        EXPECT_EQ(handled, 0) << name;

        // Inside, the same requests reach the part the caret is in.
        MESequence row(nullptr);
        MEObject* inside = row.InsertAt(0, make(nullptr));
        inside->CaretToEnd();
        const MESequence* part = &RowAtCaret(static_cast<MECompound&>(*inside));
        inside->TypeChar(u'y', 0, &notation);
        inside->TypeChar(u'z', 0, &notation);
        inside->Backspace();
        EXPECT_EQ(PrintElement(*part), "S[y|]") << name;
        auto q = std::make_unique<MESymbol>(nullptr);
        q->SetCode(u'q');
        inside->InsertObject(std::move(q));  // left selected
        inside->Insert(MEObjectParameter(ElementType::kAbs));
        EXPECT_EQ(PrintElement(*part), "S[y,A(S[^q|])]") << name;
        EXPECT_EQ(row.GetCount(), 1) << name;
    }

    // The part gets the key without the notation: no division sign there.
    FormulaNotation division;
    division.divisionSign = u'\u00F7';
    MESequence root(nullptr);
    PlayKeys(root, "<I:6>", nullptr);
    root.TypeChar(u':', 0, &division);
    EXPECT_EQ(PrintElement(root), "S[r(S[\u00F7|])]");  // mapped by the root row, not the part
    root.GetAt(0)->TypeChar(u':', 0, &division);
    EXPECT_EQ(PrintElement(root), "S[r(S[\u00F7,:|])]");
}

// Which of the Here requests each class hands to its parent, before the element (caret 0) and
// inside it (caret 1). "P": to the parent, "-": dropped.
TEST(MECompoundTest, HereRequests) {
    struct Case {
        const char* element;
        const char* atZero;  // InsertChar, NewLine, Backspace, Delete, InsertObject, Insert, Paste
        const char* inside;
    };
    const Case cases[] = {
        {"fraction", "PPPPPP-", "PPPP---"},
        {"power", "----PPP", "-------"},
        {"index", "-----PP", "-------"},
        {"power-index", "-------", "-------"},
        {"root", "PPPPPPP", "-------"},
        {"n-th root", "-------", "-------"},
        {"brackets", "PPPPPPP", "-------"},
        {"abs", "PPPPPPP", "-------"},
        // These answer none of them, before the element or inside it.
        {"sum", "-------", "-------"},
        {"integral", "-------", "-------"},
        {"limit", "-------", "-------"},
        {"user function", "-------", "-------"},
        {"logarithm", "-------", "-------"},
        {"sine", "-------", "-------"},
    };
    const char* names[] = {"InsertCharHere",   "NewLineHere", "BackspaceHere", "DeleteHere",
                           "InsertObjectHere", "InsertHere",  "PasteHere"};
    for (const Case& c : cases) {
        for (int caret : {0, 1}) {
            ProbeElement parent;
            auto element = Make(c.element, &parent);
            element->SetCaret(caret);
            element->InsertCharHere(u'q', 0);
            int handled = 0;
            element->NewLineHere(handled);
            EXPECT_FALSE(element->BackspaceHere());
            EXPECT_FALSE(element->DeleteHere());
            element->InsertObjectHere(std::make_unique<MESymbol>(nullptr));
            element->InsertHere(MEObjectParameter(ElementType::kAbs));
            ElementList list;
            element->PasteHere(list);
            const std::string rules = caret == 0 ? c.atZero : c.inside;
            std::string got;
            for (const char* name : names) {
                bool reached = false;
                for (const std::string& call : parent.calls) reached |= call.starts_with(name);
                got += reached ? 'P' : '-';
            }
            EXPECT_EQ(got, rules) << c.element << " at " << caret;
        }
    }
}

TEST(MECompoundTest, CopyingTheSelection) {
    // Before an element of one part its part is asked; before a fraction nothing is copied.
    auto root = Built("(ab<S-L>");
    root->GetAt(0)->SetCaret(0);
    std::unique_ptr<MESequence> out;
    EXPECT_EQ(root->CopySelection(out), 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PrintElement(*out), "S[|b]");
    root = Built("<I:1>ab<S-L>");
    root->GetAt(0)->SetCaret(0);
    out.reset();
    EXPECT_EQ(root->CopySelection(out), 0);
    EXPECT_EQ(out, nullptr);
    root->GetAt(0)->SetCaret(1);
    EXPECT_EQ(root->CopySelection(out), 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PrintElement(*out), "S[|b]");

    // A script copies nothing into a list, even from inside; the others copy from the part.
    ElementList list;
    root = Built("x^ab<S-L>");
    root->CopySelectionTo(list);
    EXPECT_TRUE(list.empty());
    root = Built("<I:6>ab<S-L>");
    root->CopySelectionTo(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(PrintElement(*list[0]), "b");
}

TEST(MECompoundTest, KeysBeforeAScript) {
    formulatest::ExpectTrees({
        // The exponent row stands at its start, as after any repaint.
        {"power", "x^23<R><H><R><DEL>", "S[x|P(S[3])]", nullptr},
        {"empty exponent", "x^<R><H><R><DEL>", "S[x|P(S[])]", nullptr},
        {"index", "x<I:4>12<R><H><R><DEL>", "S[x|I(S[2])]", nullptr},
        // Any other element before the caret is deleted by its row.
        {"root", "x<I:6>2<R><H><R><DEL>", "S[x|]", nullptr},
        // Left out of an exponent stands between the base and the power: a key typed there
        // becomes the power's new base.
        {"typing before a power", "x^2<L><L>y", "S[x,y|P(S[2])]", nullptr},
    });
}

TEST(MECompoundTest, OperationsOnEveryPart) {
    auto root = Built("<I:1>a<D>b");
    auto& fraction = static_cast<MEFraction&>(*root->GetAt(0));
    fraction.SetColor(RGB(9, 8, 7));
    EXPECT_EQ(fraction.GetColor(), RGB(9, 8, 7));
    EXPECT_EQ(fraction.Numerator().GetAt(0)->GetColor(), RGB(9, 8, 7));
    EXPECT_EQ(fraction.Denominator().GetColor(), RGB(9, 8, 7));

    // Selections in both parts: each row's caret goes to its selection's start or end.
    fraction.Numerator().SetAnchor(0);
    fraction.Denominator().SetAnchor(0);
    fraction.CaretToSelectionStart();
    EXPECT_EQ(PrintElement(fraction.Numerator()), "S[|a^]");
    EXPECT_EQ(PrintElement(fraction.Denominator()), "S[|b^]");
    fraction.CaretToSelectionEnd();
    EXPECT_EQ(PrintElement(fraction.Numerator()), "S[^a|]");
    fraction.ClearSelection();
    EXPECT_EQ(PrintElement(fraction.Numerator()), "S[a|]");
    EXPECT_EQ(PrintElement(fraction.Denominator()), "S[b|]");
    fraction.CaretToStart();
    fraction.CaretToEnd();
    EXPECT_EQ(fraction.GetCaret(), 2);
    EXPECT_EQ(PrintElement(fraction), "F(S[a],S[b|])");
    EXPECT_EQ(fraction.Numerator().GetCaret(), 1);
    fraction.CaretToStart();
    EXPECT_EQ(fraction.GetCaret(), 0);
    EXPECT_EQ(fraction.Numerator().GetCaret(), 0);
    EXPECT_EQ(fraction.Denominator().GetCaret(), 0);

    // A compound that is not on the caret path is drawn with its parts sent to their start.
    formulatest::SymbolFixture f;
    fraction.CaretToEnd();
    fraction.SetCaret(0);
    fraction.Measure(f.dc, f.fonts, nullptr);
    fraction.SetPosition(0, 0);
    fraction.Draw(f.dc, f.fonts, false, false);
    EXPECT_EQ(fraction.Numerator().GetCaret(), 0);
    EXPECT_EQ(fraction.Denominator().GetCaret(), 0);

    // Recognition and unwrapping reach into the parts.
    root = Built("<I:9>pi<REC>");
    EXPECT_EQ(PrintElement(*root), "S[A(S[{3}|])]");
    root = Built("<I:1>((x");
    root->UnwrapSoleBrackets();
    EXPECT_EQ(PrintElement(*root), "S[F(S[B30(S[x|])],S[])]");
}

// Equality and hash look at the class and the parts' contents only.
TEST(MECompoundTest, EqualityAndHash) {
    auto a = Built("<I:1>x<D>2");
    auto b = Built("<I:1>x<D>2<H>");
    b->SetColor(RGB(1, 2, 3));
    formulatest::SymbolFixture f;
    b->Measure(f.dc, f.fonts, nullptr);
    b->SetPosition(40, 50);
    const MEObject& fa = *a->GetAt(0);
    const MEObject& fb = *b->GetAt(0);
    EXPECT_TRUE(fa.IsEqual(fb));
    EXPECT_FALSE(fa.IsDifferent(fb));
    EXPECT_EQ(fa.ComputeHash(), fb.ComputeHash());
    // The hash of a compound is the sum of its parts' hashes.
    const auto& fraction = static_cast<const MEFraction&>(fa);
    EXPECT_EQ(fa.ComputeHash(),
              fraction.Numerator().ComputeHash() + fraction.Denominator().ComputeHash());

    EXPECT_FALSE(fa.IsEqual(*Built("<I:1>x<D>3")->GetAt(0)));
    EXPECT_FALSE(fa.IsEqual(*Built("<I:2>x<U>2")->GetAt(0)));  // parts swapped

    // A power and an absolute value of the same row: same hash, not equal.
    auto power = Built("x^ab");
    auto abs = Built("<I:9>ab");
    EXPECT_EQ(power->GetAt(1)->ComputeHash(), abs->GetAt(0)->ComputeHash());
    EXPECT_FALSE(power->GetAt(1)->IsEqual(*abs->GetAt(0)));
    EXPECT_FALSE(power->GetAt(1)->Matches(*abs->GetAt(0), false));

    // Brackets compare their kinds too.
    auto round = Built("<I:8:30>a");
    auto square = Built("<I:8:32>a");
    EXPECT_FALSE(round->GetAt(0)->IsEqual(*square->GetAt(0)));
    EXPECT_TRUE(round->GetAt(0)->IsEqual(*Built("(a")->GetAt(0)));

    // The find comparison matches the parts' symbols without regard to case.
    auto upper = Built("<I:6>AB");
    auto lower = Built("<I:6>ab");
    EXPECT_TRUE(upper->GetAt(0)->Matches(*lower->GetAt(0), false));
    EXPECT_FALSE(upper->GetAt(0)->Matches(*lower->GetAt(0), true));
    EXPECT_FALSE(upper->GetAt(0)->IsEqual(*lower->GetAt(0)));
}

TEST(MECompoundTest, CopiesAreDeep) {
    auto root = Built("<I:7>x<L><L>3<R><R>");
    formulatest::SymbolFixture f;
    root->Measure(f.dc, f.fonts, nullptr);
    const auto& original = static_cast<const MENRoot&>(*root->GetAt(0));
    std::unique_ptr<MEObject> clone = original.Clone();
    ASSERT_NE(clone, nullptr);
    const auto& copy = static_cast<const MENRoot&>(*clone);
    EXPECT_EQ(copy.GetParent(), root.get());
    EXPECT_EQ(PrintElement(copy), PrintElement(original));
    EXPECT_EQ(copy.GetCaret(), original.GetCaret());
    EXPECT_EQ(copy.GetWidth(), original.GetWidth());
    EXPECT_EQ(copy.GetSign().signWidth, original.GetSign().signWidth);
    EXPECT_EQ(copy.GetScriptFontSet().GetHeight(0), original.GetScriptFontSet().GetHeight(0));
    EXPECT_TRUE(copy.IsEqual(original));
    for (MESequence* part : {&copy.Radicand(), &copy.Degree()}) {
        EXPECT_EQ(part->GetParent(), &copy);
        EXPECT_EQ(part->GetAt(0)->GetParent(), part);
    }
    EXPECT_NE(&copy.Radicand(), &original.Radicand());
    // The accessors name the parts by storage order.
    EXPECT_EQ(copy.FirstPart(), &copy.Radicand());
    EXPECT_EQ(copy.SecondPart(), &copy.Degree());
    EXPECT_EQ(copy.ThirdPart(), nullptr);
    EXPECT_EQ(copy.GetPart(1), &copy.Degree());
    EXPECT_EQ(copy.GetPart(3), nullptr);

    // Changing the clone leaves the original alone.
    clone->SetParent(nullptr);
    copy.Radicand().DeleteAt(0);
    EXPECT_EQ(original.Radicand().GetCount(), 1);
    EXPECT_EQ(copy.Radicand().GetParent(), &copy);

    MEBrackets angle(nullptr, 0x18);
    angle.Measure(f.dc, f.fonts, nullptr);
    auto angleCopy = angle.Clone();
    EXPECT_EQ(static_cast<MEBrackets&>(*angleCopy).GetKind(), 0x18);
    EXPECT_EQ(static_cast<MEBrackets&>(*angleCopy).GetLeftWidth(), 15);
    EXPECT_FALSE(static_cast<MEBrackets&>(*angleCopy).IsGlyphMode());
}

TEST(MECompoundTest, Search) {
    MESequence pattern(nullptr);
    PlayKeys(pattern, "2", nullptr);
    struct Case {
        const char* name;
        const char* keys;
        bool forward;
        bool fromCaret;
        const char* after;  // the tree after a find with select
    };
    const Case cases[] = {
        // Forwards from the start the numerator comes before the denominator.
        {"fraction forwards", "<I:1>2<D>2<H>", true, false, "S[F(S[^2|],S[2])]"},
        {"fraction backwards", "<I:1>2<D>2<R>", false, false, "S[F(S[2],S[|2^])]"},
        // The index of a power with index is searched before its exponent.
        {"power with index", "x<I:5>2<D>2<R><H>", true, false, "S[x,p(S[2],S[^2|])]"},
        // From the caret in the denominator, forwards finds nothing before it.
        {"from the caret", "<I:1>2<D>a<H>", true, true, "S[F(S[2],S[|a])]"},
        // The degree of an n-th root comes first.
        {"n-th root", "<I:7>2<L><L>2<R><R><R><H>", true, false, "S[R(S[2],S[^2|])]"},
    };
    for (const Case& c : cases) {
        auto root = Built(c.keys);
        if (c.fromCaret) {
            EXPECT_EQ(root->FindNext(pattern, c.forward, false, true, true), nullptr) << c.name;
        } else {
            EXPECT_NE(root->FindNext(pattern, c.forward, false, true, false), nullptr) << c.name;
        }
        EXPECT_EQ(PrintElement(*root), c.after) << c.name;
    }

    // Backwards with the caret before the element nothing inside it is found.
    MEFraction fraction(nullptr);
    PlayKeys(fraction.Numerator(), "2", nullptr);
    EXPECT_EQ(fraction.FindNext(pattern, false, false, false, true), nullptr);
    fraction.SetCaret(1);
    EXPECT_EQ(fraction.FindNext(pattern, false, false, false, true), &fraction.Numerator());
    // A pattern equal to the whole element finds the element.
    MEFraction same(nullptr);
    PlayKeys(same.Numerator(), "2", nullptr);
    EXPECT_EQ(fraction.FindNext(same, true, false, false, false), &fraction);

    // The first element of a type is looked for in storage order: the exponent of a power with
    // index before its index, the radicand of an n-th root before its degree.
    auto root = Built("x<I:5>(<R><D><I:9>");
    const auto& both = static_cast<const MEPowerIndex&>(*root->GetAt(1));
    EXPECT_EQ(root->FindFirstOfType(ElementType::kBrackets), both.Exponent().GetAt(0));
    EXPECT_EQ(root->FindFirstOfType(ElementType::kAbs), both.Index().GetAt(0));
    root = Built("<I:7><I:9><L><L><I:8:12>");
    auto& nroot = static_cast<MENRoot&>(*root->GetAt(0));
    EXPECT_EQ(nroot.FindFirstOfType(ElementType::kAbs), nroot.Radicand().GetAt(0));
    EXPECT_EQ(nroot.FindFirstOfType(ElementType::kFraction), nullptr);

    // The innermost element of a type on the caret path.
    root = Built("<I:1>(<I:1>");
    MEObject* outer = root->GetAt(0);
    EXPECT_NE(root->GetActiveOfType(ElementType::kFraction), outer);
    EXPECT_EQ(root->GetActiveOfType(ElementType::kBrackets)->GetType(), ElementType::kBrackets);
    outer->SetCaret(0);
    EXPECT_EQ(root->GetActiveOfType(ElementType::kFraction), outer);
    EXPECT_EQ(root->GetActiveOfType(ElementType::kBrackets), nullptr);
}

// Table commands go to the active part, which passes them on to a table it holds; before the
// element, and in parts without tables, nothing takes them.
TEST(MECompoundTest, TableCommandsReachTheActivePart) {
    auto root = Built("<I:1>ab");
    MEObject& fraction = *root->GetAt(0);
    EXPECT_FALSE(fraction.CanAppendRow());
    EXPECT_FALSE(fraction.AppendColumn());
    EXPECT_FALSE(fraction.IsTableCommandAvailable(0));
    fraction.TableCommand(6, -1, -1);
    fraction.SetCaret(0);
    EXPECT_FALSE(fraction.RemoveRow(-1));
    EXPECT_FALSE(fraction.CanInsertColumn());
}

TEST(MECompoundTest, CaretRectangle) {
    formulatest::SymbolFixture f;
    auto root = Built("a<I:6>b");
    root->Measure(f.dc, f.fonts, nullptr);
    root->SetPosition(10, 20);
    MEObject& radical = *root->GetAt(1);
    int x, y, h;
    root->GetCaretRect(x, y, h);
    const MEObject& b = *static_cast<MERoot&>(radical).Radicand().GetAt(0);
    EXPECT_EQ(x, b.GetX() + b.GetWidth());  // after b in the radicand
    radical.SetCaret(0);
    root->GetCaretRect(x, y, h);
    EXPECT_EQ(std::vector<int>({x, y, h}),
              std::vector<int>({radical.GetX(), radical.GetY(), radical.GetHeight()}));
}

}  // namespace
