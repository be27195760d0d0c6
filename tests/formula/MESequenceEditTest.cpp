#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formula/elements/MEFraction.h"
#include "formula/elements/MEIndex.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MEPowerIndex.h"
#include "formula/frame/MECompound.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/ProbeElement.h"

namespace {

using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::ProbeElement;
using Calls = std::vector<std::string>;

std::unique_ptr<MESymbol> Symbol(char16_t code, int style = 0) {
    auto symbol = std::make_unique<MESymbol>(nullptr);
    symbol->SetCode(code);
    symbol->SetStyle(style);
    return symbol;
}

FormulaNotation DivisionNotation() {
    FormulaNotation notation;
    notation.divisionSign = u'\u00F7';
    return notation;
}

std::string Played(std::string_view keys) {
    const FormulaNotation notation = DivisionNotation();
    MESequence root(nullptr);
    PlayKeys(root, keys, &notation);
    return PrintElement(root);
}

struct KeyCase {
    const char* name;
    const char* keys;
    const char* tree;  // "|" the caret, "^" the anchor where it differs
};

void ExpectCases(const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) EXPECT_EQ(Played(c.keys), c.tree) << c.name << ": " << c.keys;
}

TEST(MESequenceEditTest, TypingAndTheKeyMapping) {
    ExpectCases({
        {"letters", "ab", "S[a,b|]"},
        {"typed before the caret", "ab<L>c", "S[a,c|b]"},
        {"minus", "a-b", "S[a,\u2212,b|]"},
        {"times", "a*b", "S[a,\u00B7,b|]"},
        {"division sign from the notation", "a:b", "S[a,\u00F7,b|]"},
        {"pi", "\u03C0", "S[{3}|]"},
        {"Greek p is pi", "<5:p>", "S[{3}|]"},
        {"other Greek letters stay", "<5:q>", "S[q{5}|]"},
        {"other styles stay", "<3:p>", "S[p{3}|]"},
        {"line break", "a\rb", "S[a,\\r,b|]"},
        {"less-than", "<LT>", "S[<|]"},
        // Brackets and a power are requests for elements that take in the selection.
        {"brackets", "a(", "S[a,B30(S[|])]"},
        {"closing bracket", "a)", "S[a,B30(S[|])]"},
        {"brackets around the selection", "abc<S-L><S-L>(", "S[a,B30(S[^b,c|])]"},
        {"power", "a^", "S[a,P(S[|])]"},
        {"power of the selection", "ab<S-L>^", "S[a,P(S[^b|])]"},
        // Typing does not replace a selection: the character goes in at the caret.
        {"typing over a selection", "abc<S-L><S-L>x", "S[a,x|b,c]"},
    });
}

TEST(MESequenceEditTest, Primes) {
    // Primes become the exponent of a new power on what stands before them; primes typed after
    // a prime, or at the start of an exponent, extend it.
    ExpectCases({
        {"apostrophe", "f'", "S[f,P(S[{10}|])]"},
        {"second apostrophe", "f''", "S[f,P(S[{10},{10}|])]"},
        {"double quote", "f\"", "S[f,P(S[{10},{10}|])]"},
        {"at the start of the formula", "'", "S[P(S[{10}|])]"},
        {"at the start of an empty exponent", "f^'", "S[f,P(S[{10}|])]"},
        {"in the exponent of a power with index", "f<I:5>'", "S[f,p(S[{10}|],S[])]"},
        {"after a letter in an exponent", "f^a'", "S[f,P(S[a,P(S[{10}|])])]"},
    });

    MESequence row(nullptr);
    EXPECT_TRUE(row.PrimeNeedsPower());
    row.InsertCharHere(u'f', 0);
    EXPECT_TRUE(row.PrimeNeedsPower());
    row.InsertCharHere(0, MESymbol::kStylePrime);  // the prime symbol itself
    EXPECT_FALSE(row.PrimeNeedsPower());
    EXPECT_TRUE(row.EndsWithPrime());
    row.SetCaret(0);
    EXPECT_TRUE(row.PrimeNeedsPower());

    // Only the exponent of a power, or of a power with index while the caret is in it, takes
    // primes at its start.
    MEPowerIndex both(nullptr);
    both.SetCaret(2);
    EXPECT_FALSE(both.Exponent().PrimeNeedsPower());
    both.SetCaret(1);
    EXPECT_TRUE(both.Exponent().PrimeNeedsPower());
    EXPECT_TRUE(both.Index().PrimeNeedsPower());
    EXPECT_FALSE(MEPower(nullptr).Exponent().PrimeNeedsPower());
    EXPECT_TRUE(MEIndex(nullptr).Index().PrimeNeedsPower());
}

TEST(MESequenceEditTest, Deletion) {
    ExpectCases({
        {"backspace deletes the one before", "abc<L><BS>", "S[a|c]"},
        {"delete deletes the one after", "abc<L><DEL>", "S[a,b|]"},
        {"backspace at the start", "abc<H><BS>", "S[|a,b,c]"},
        {"delete at the end", "abc<DEL>", "S[a,b,c|]"},
        {"backspace at the end", "abc<BS>", "S[a,b|]"},
        {"backspace deletes only the selection", "abcd<L><S-L><S-L><BS>", "S[a|d]"},
        {"delete deletes only the selection", "abcd<L><S-L><S-L><DEL>", "S[a|d]"},
        {"delete of a selection made rightwards", "abcd<H><R><S-R><S-R><DEL>", "S[a|d]"},
        {"empty row", "<BS><DEL>", "S[|]"},
    });
}

TEST(MESequenceEditTest, CaretAndSelection) {
    ExpectCases({
        {"left", "ab<L>", "S[a|b]"},
        {"home", "ab<H>", "S[|a,b]"},
        {"end", "ab<H><E>", "S[a,b|]"},
        {"right from the start", "ab<H><R>", "S[a|b]"},
        {"select left from the end", "abc<S-L>", "S[a,b|c^]"},
        {"select further left", "abc<S-L><S-L>", "S[a|b,c^]"},
        {"select left stops at the start", "ab<S-L><S-L><S-L>", "S[|a,b^]"},
        {"select right", "abc<H><S-R><S-R>", "S[^a,b|c]"},
        {"select right stops at the end", "ab<H><S-R><S-R><S-R>", "S[^a,b|]"},
        {"select to the start", "abc<S-H>", "S[|a,b,c^]"},
        {"select to the end", "ab<H><S-E>", "S[^a,b|]"},
        {"a plain move clears the selection", "abc<S-L><S-L><L>", "S[|a,b,c]"},
        {"right clears it too", "abc<S-L><S-L><R>", "S[a,b|c]"},
        {"select back over the anchor", "abc<L><S-L><S-R><S-R>", "S[a,b^c|]"},
    });
}

TEST(MESequenceEditTest, LeavingTheFormula) {
    MESequence root(nullptr);
    EXPECT_TRUE(root.MoveLeft(false));
    EXPECT_FALSE(root.MoveLeft(true));
    EXPECT_TRUE(root.MoveRight(false));
    EXPECT_TRUE(root.MoveUp(false));
    EXPECT_TRUE(root.MoveHome(false));
    EXPECT_TRUE(root.MoveEnd(false));
    PlayKeys(root, "ab", nullptr);
    EXPECT_TRUE(root.MoveRight(false));
    EXPECT_FALSE(root.MoveRight(true));
    EXPECT_TRUE(root.MoveDown(false));
    EXPECT_TRUE(root.MoveEnd(false));
    root.MoveHome(false);
    EXPECT_TRUE(root.MoveLeft(false));
    EXPECT_TRUE(root.MoveHome(false));

    // A nested row hands the caret to its container.
    struct Case {
        const char* name;
        bool (MEObject::*move)(bool);
        bool select;
        int caret;
        Calls calls;
    };
    const Case cases[] = {
        {"right at the end", &MEObject::MoveRight, false, 2, {"ChildExitRight(0)"}},
        {"left at the start",
         &MEObject::MoveLeft,
         false,
         0,
         {"ResetSelection", "ChildExitLeft(0)"}},
        {"up", &MEObject::MoveUp, true, 2, {"ChildExitUp(1)"}},
        {"end at the end", &MEObject::MoveEnd, true, 2, {"ChildExitEnd(1)"}},
        {"home at the start", &MEObject::MoveHome, false, 0, {"ChildExitHome(0)"}},
    };
    for (const Case& c : cases) {
        ProbeElement container;
        MESequence part(&container);
        part.InsertAt(0, Symbol(u'a'));
        part.InsertAt(1, Symbol(u'b'));
        part.SetCaret(c.caret);
        part.SetAnchor(c.caret);
        (part.*c.move)(c.select);
        EXPECT_EQ(container.calls, c.calls) << c.name;
    }
}

TEST(MESequenceEditTest, EnterOnlyInsideTheRoot) {
    const FormulaNotation notation;
    struct Case {
        const char* keys;
        int answer;
        int handled;
    };
    for (const Case& c : {Case{"ab<L>", 1, 1}, Case{"ab", 0, 0}, Case{"ab<H>", 0, 0}}) {
        MESequence root(nullptr);
        PlayKeys(root, c.keys, &notation);
        int handled = 7;
        EXPECT_EQ(root.NewLine(handled), c.answer) << c.keys;
        EXPECT_EQ(handled, c.handled) << c.keys;
        EXPECT_EQ(root.GetCount(), 2);
    }

    // A nested row asks its container and reports nothing handled itself.
    ProbeElement container;
    container.newLineAnswer = 1;
    MESequence part(&container);
    int handled = 5;
    EXPECT_EQ(part.NewLine(handled), 1);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(container.calls, Calls{"NewLineHere(0)"});
}

TEST(MESequenceEditTest, KeysReachTheChildAtTheCaret) {
    // A key travels down to the child at the caret, without the notation; requests that build
    // elements travel as Insert.
    MESequence root(nullptr);
    auto probe = std::make_unique<ProbeElement>();
    ProbeElement* child = probe.get();
    root.Append(std::move(probe));
    const FormulaNotation notation = DivisionNotation();
    PlayKeys(root, "-:(^'", &notation);
    EXPECT_EQ(child->calls, (Calls{"TypeChar(\u2212,0)", "TypeChar(\u00F7,0)", "Insert(8)",
                                   "Insert(3)", "TypeChar(\x01,10)"}));
    PlayKeys(root, ")", &notation);
    EXPECT_EQ(child->request.TypeCode, ElementType::kBrackets);
    EXPECT_EQ(child->request.Kind, 0x30);
    EXPECT_EQ(child->request.Flag, 1);
    PlayKeys(root, "^", &notation);
    EXPECT_EQ(child->request.Kind, 0);
    EXPECT_EQ(child->request.Flag, 1);
}

TEST(MESequenceEditTest, ContainerThatMergesTheRowAway) {
    // A system-like container that joins its active row into the one above and deletes it.
    class MergingContainer : public ProbeElement {
    public:
        int GetType() const override { return ElementType::kSystem; }
        bool BackspaceHere() override {
            calls.push_back("BackspaceHere");
            if (!merge) return false;
            row.reset();
            return true;
        }
        bool merge = true;
        std::unique_ptr<MESequence> row;
    };

    MergingContainer container;
    container.row = std::make_unique<MESequence>(&container);
    container.row->Append(Symbol(u'a'));
    // The row is gone when Backspace returns; under AddressSanitizer any later touch of it
    // fails the test.
    container.row->Backspace();
    EXPECT_EQ(container.row, nullptr);
    EXPECT_EQ(container.calls, Calls{"BackspaceHere"});

    // When the container does not merge, Backspace goes on into the row.
    container.merge = false;
    container.row = std::make_unique<MESequence>(&container);
    container.row->InsertAt(0, Symbol(u'a'));
    container.row->InsertAt(1, Symbol(u'b'));
    container.calls.clear();
    container.row->Backspace();
    EXPECT_EQ(container.calls, (Calls{"BackspaceHere"}));
    EXPECT_EQ(container.row->GetCount(), 2);

    // Delete at the end of a row hands over to the container.
    container.row->CaretToEnd();
    container.calls.clear();
    container.row->Delete();
    EXPECT_EQ(container.calls, Calls{"DeleteHere"});
}

// A row directly inside a system or lines element hands Backspace at its start and Delete at
// its end to the element: the second row goes away into the first (a system) or with its
// content (lines), and nothing else happens. The row that removed itself is not touched again
// (AddressSanitizer watches).
TEST(MESequenceEditTest, RowsOfStackedContainers) {
    struct Case {
        const char* keys;            // a over b, the caret at the end of b
        const char* afterBackspace;  // Backspace at the start of the second row
        const char* afterDelete;     // Delete at the end of the first row
    };
    const Case cases[] = {
        {"<I:10>a<D>b", "S[E0(S[a|b])]", "S[E0(S[a|b])]"},
        {"<I:11>a<D>b", "S[E1(S[a|b])]", "S[E1(S[a|b])]"},
        {"<I:39>a<NL>b", "S[e(S[a|])]", "S[e(S[a|])]"},
    };
    for (const Case& c : cases) {
        MESequence root(nullptr);
        PlayKeys(root, c.keys, nullptr);
        auto& container = static_cast<MECompound&>(*root.GetAt(0));
        auto* second = static_cast<MESequence*>(container.GetPart(2));
        second->CaretToStart();
        second->Backspace();
        EXPECT_EQ(PrintElement(root), c.afterBackspace) << c.keys;
        EXPECT_EQ(container.GetPartCount(), 1) << c.keys;

        // At the start of the first row Backspace changes nothing, nor does Delete at the end
        // of the last row.
        auto* first = static_cast<MESequence*>(container.GetPart(1));
        first->CaretToStart();
        first->Backspace();
        first->CaretToEnd();
        first->Delete();
        EXPECT_EQ(container.GetPartCount(), 1) << c.keys;
        EXPECT_EQ(first->GetCount(), container.GetType() == ElementType::kLines ? 1 : 2);

        MESequence again(nullptr);
        PlayKeys(again, c.keys, nullptr);
        PlayKeys(again, "<U>", nullptr);
        auto& stack = static_cast<MECompound&>(*again.GetAt(0));
        static_cast<MESequence*>(stack.GetPart(1))->Delete();
        EXPECT_EQ(PrintElement(again), c.afterDelete) << c.keys;
    }
}

TEST(MESequenceEditTest, InsertObjectHereMovesTheChildrenOfARow) {
    MESequence root(nullptr);
    PlayKeys(root, "ab<L>", nullptr);
    auto given = std::make_unique<MESequence>(nullptr);
    for (char16_t c : std::u16string(u"xyz")) given->Append(Symbol(c));
    root.InsertObjectHere(std::move(given));
    EXPECT_EQ(PrintElement(root), "S[a|x,y,z^b]");
    for (int i = 0; i < root.GetCount(); ++i) EXPECT_EQ(root.GetAt(i)->GetParent(), &root);

    // A single element is inserted and selected the same way.
    root.ClearSelection();
    root.InsertObjectHere(Symbol(u'q'));
    EXPECT_EQ(PrintElement(root), "S[a|q^x,y,z,b]");
    EXPECT_EQ(root.GetAt(1)->GetParent(), &root);

    // InsertObject goes down to the child at the caret, which hands it back here.
    root.ClearSelection();
    root.InsertObject(Symbol(u'r'));
    EXPECT_EQ(PrintElement(root), "S[a|r^q,x,y,z,b]");
}

TEST(MESequenceEditTest, CopyAndPaste) {
    MESequence root(nullptr);
    PlayKeys(root, "abcd<L><S-L><S-L>", nullptr);  // b and c selected
    std::unique_ptr<MESequence> copy;
    EXPECT_EQ(root.CopySelection(copy), 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(PrintElement(*copy), "S[|b,c]");
    EXPECT_EQ(copy->GetAt(0)->GetParent(), copy.get());

    ElementList list;
    root.CopySelectionTo(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(PrintElement(*list[0]), "b");

    // Paste over the selection replaces it.
    ElementList pasted;
    pasted.push_back(Symbol(u'x'));
    root.Paste(pasted);
    EXPECT_TRUE(pasted.empty());
    EXPECT_EQ(PrintElement(root), "S[a^x|d]");
    EXPECT_EQ(root.GetAt(1)->GetParent(), &root);

    // Without a selection the elements go in at the caret, which moves past them; the anchor
    // stays, so they end up selected.
    MESequence empty(nullptr);
    empty.PasteHere(list);
    EXPECT_EQ(PrintElement(empty), "S[^b,c|]");

    // Nothing selected and a symbol at the caret: nothing to copy.
    root.ClearSelection();
    root.SetCaret(0);
    root.SetAnchor(0);
    EXPECT_EQ(root.CopySelection(copy), 0);
    EXPECT_EQ(copy, nullptr);
    root.CopySelectionTo(list);
    EXPECT_TRUE(list.empty());
}

TEST(MESequenceEditTest, InsertRequestsThatMakeNothingDropTheSelection) {
    // Types 14 and 15 and codes outside 1 to 39 make nothing; the cut selection goes with the
    // request. So does any type whose element class is not in the factory.
    for (int type : {0, ElementType::kSequence, ElementType::kSymbol, 40, -3}) {
        MESequence root(nullptr);
        PlayKeys(root, "abc<L><S-L>", nullptr);
        root.Insert(MEObjectParameter(type));
        EXPECT_EQ(PrintElement(root), "S[a|c]") << type;
    }
    // Without a selection nothing changes.
    MESequence root(nullptr);
    PlayKeys(root, "ab<L>", nullptr);
    root.Insert(MEObjectParameter(ElementType::kSymbol));
    EXPECT_EQ(PrintElement(root), "S[a|b]");
}

TEST(MESequenceEditTest, RowOperations) {
    MESequence row(nullptr);
    PlayKeys(row, "abc", nullptr);
    row.SelectAllToStart();
    EXPECT_EQ(PrintElement(row), "S[|a,b,c^]");
    EXPECT_TRUE(row.IsAllSelected());
    row.SelectAllToEnd();
    EXPECT_EQ(PrintElement(row), "S[^a,b,c|]");
    row.SetAnchor(1);
    EXPECT_FALSE(row.IsAllSelected());
    row.CaretToSelectionStart();
    EXPECT_EQ(PrintElement(row), "S[a|b,c^]");
    row.CaretToSelectionEnd();
    EXPECT_EQ(PrintElement(row), "S[a^b,c|]");
    EXPECT_TRUE(row.HasSelectionDeep(false));
    row.ClearSelection();
    EXPECT_FALSE(row.HasSelectionDeep(true));

    // Split at the caret: the tail moves into a new row with the same parent.
    row.SetCaret(1);
    row.SetAnchor(3);
    std::unique_ptr<MESequence> tail = row.SplitAt();
    EXPECT_EQ(PrintElement(row), "S[a|]");
    EXPECT_EQ(PrintElement(*tail), "S[|b,c]");
    EXPECT_EQ(tail->GetAt(0)->GetParent(), tail.get());
    EXPECT_EQ(tail->GetParent(), row.GetParent());

    // Copies are deep and re-parented.
    MESequence copy(nullptr);
    copy.CopyFrom(*tail);
    copy.CopyFrom(copy);
    EXPECT_EQ(PrintElement(copy), "S[|b,c]");
    EXPECT_NE(copy.GetAt(0), tail->GetAt(0));
    EXPECT_EQ(copy.GetAt(0)->GetParent(), &copy);
    copy.AppendClonesOf(row);
    EXPECT_EQ(PrintElement(copy), "S[|b,c,a]");
    std::unique_ptr<MEObject> clone = copy.Clone();
    EXPECT_EQ(PrintElement(*clone), "S[|b,c,a]");
    EXPECT_TRUE(clone->IsEqual(copy));
    copy.DeleteAt(1);
    copy.DeleteAt(7);
    EXPECT_EQ(PrintElement(copy), "S[|b,a]");
    copy.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 0);

    EXPECT_TRUE(MESequence::IsStackContainerType(10));
    EXPECT_TRUE(MESequence::IsStackContainerType(11));
    EXPECT_TRUE(MESequence::IsStackContainerType(39));
    EXPECT_FALSE(MESequence::IsStackContainerType(12));
    EXPECT_EQ(row.GetType(), ElementType::kSequence);
    EXPECT_EQ(row.GetActiveOfType(ElementType::kSequence), &row);
    row.SetCaret(0);
    EXPECT_EQ(row.GetActiveOfType(ElementType::kSymbol), row.GetAt(0));
    EXPECT_EQ(row.GetActiveOfType(ElementType::kFraction), nullptr);
}

TEST(MESequenceEditTest, RecognitionOfFunctionNames) {
    ExpectCases({
        {"pi after a letter", "api<REC>", "S[a,{3}|]"},
        {"pi in the middle", "pix<L><REC>", "S[{3}|x]"},
        {"upper case", "PI<REC>", "S[{3}|]"},
        // A function takes the argument after its name, selected in its argument part.
        {"sine", "sinx<REC>", "S[T\"sin\"(P(S[]),S[^x|])]"},
        {"sine of digits and a letter", "sin2x+<REC>", "S[T\"sin\"(P(S[]),S[^2,x|]),+]"},
        {"upper-case letters", "SINx<REC>", "S[T\"sin\"(P(S[]),S[^x|])]"},
        {"tangent as tg", "tgx<REC>", "S[T\"tan\"(P(S[]),S[^x|])]"},
        {"cotangent as ctg", "ctgx<REC>", "S[T\"cot\"(P(S[]),S[^x|])]"},
        {"arc tangent as arctg", "arctgx<REC>", "S[T\"arctan\"(P(S[]),S[^x|])]"},
        // The caret stays in the new element: what is typed next goes into its argument.
        {"typed on into the argument", "secx<REC>cscy<REC>",
         "S[T\"sec\"(P(S[]),S[x,T\"cosec\"(P(S[]),S[^y|])])]"},
        {"secant and cosecant", "secx<REC><E>cscy<REC>",
         "S[T\"sec\"(P(S[]),S[x]),T\"cosec\"(P(S[]),S[^y|])]"},
        // The rest of the row is recognised first; the caret ends in the first name's element.
        {"arc functions", "arcsinaarccosb<REC>",
         "S[T\"arcsin\"(P(S[]),S[^a|]),T\"arccos\"(P(S[]),S[b])]"},
        // A longer name that begins with a shorter one is the shorter one when it all arrives
        // at once; typed letter by letter it is recognised before the rest arrives anyway.
        {"cosec at once", "cosecx<REC>", "S[T\"cos\"(P(S[]),S[^e|]),c,x]"},
        {"natural logarithm", "lnx<REC>", "S[l\"ln\"(P(S[]),B30(S[^x|]))]"},
        {"log without a base", "logx<REC>", "S[l\"log\"(P(S[]),B30(S[^x|]))]"},
        {"lg", "lgx<REC>", "S[l\"log\"(P(S[]),B30(S[^x|]))]"},
        // The index after log becomes the base, the exponent after a name its exponent.
        // The scripts' rows go in as one element each, and the caret with the last of them.
        {"log with a base", "log<I:4>2<R>x<REC>", "S[L(P(S[]),S[^S[2]|],B30(S[x]))]"},
        {"log with base and exponent", "log<I:5>2<D>b<R>x<REC>",
         "S[L(P(S[^S[2]|]),S[S[b]],B30(S[x]))]"},
        {"sine with an exponent", "sin^2<R>x<REC>", "S[T\"sin\"(P(S[^S[2]|]),S[x])]"},
        // Brackets that are the whole argument are dropped; a logarithm keeps its own.
        {"sine of brackets", "sin(x+1<R><REC>", "S[T\"sin\"(P(S[]),S[^x|+,1])]"},
        {"log of brackets", "log(x+1<R><REC>", "S[l\"log\"(P(S[]),B30(S[^x|+,1]))]"},
        {"rank", "rankA<REC>", "S[D(S[r,a,n,k,A],S[])|]"},
        // Names after other elements and inside them.
        {"inside a fraction", "<I:1>sinx<REC>", "S[F(S[T\"sin\"(P(S[]),S[^x|])],S[])]"},
        {"the letters of a user function stay", "<I:31>sinx<REC>", "S[D(S[s,i,n,x|],S[])]"},
        // A root, a power or an index takes the argument after its name: the caret stands in
        // the new element with the argument selected.
        {"square root", "sqrtx<REC>", "S[r(S[^x|])]"},
        // Recognised before the t arrives, the letters s, q, r are a root already.
        {"sqr before t", "sqr<REC>t<REC>", "S[r(S[t|])]"},
        {"root of digits and a letter", "sqr2x+<REC>", "S[r(S[^2,x|]),+]"},
        {"power", "xpower2<REC>", "S[x,P(S[^2|])]"},
        {"index", "aindexi<REC>", "S[a,I(S[^i|])]"},
        // The brackets of an argument are dropped when they are all it is.
        {"root of brackets", "sqrt(x<R><REC>", "S[r(S[^x|])]"},
        {"other styles end a run", "p<5:i><REC>", "S[p,i{5}|]"},
        // A power typed right after a function goes into the function's own exponent.
        {"exponent of a sine", "sinx<REC><E>^2", "S[T\"sin\"(P(S[2|]),S[x])]"},
        {"exponent of a logarithm", "log<I:4>b<R>x<REC><E><E>^2",
         "S[L(P(S[2|]),S[S[b]],B30(S[x]))]"},
        {"exponent of a logarithm over a selection", "log<I:4>b<R>x<REC><E><E>y<S-L>^",
         "S[L(P(S[^y|]),S[S[b]],B30(S[x]))]"},
    });

    // Names from the notation, and the base before the name where the language writes it so.
    FormulaNotation notation;
    notation.functionNames[ElementType::kSin - FormulaNotation::kFirstFunction] = u"sen";
    notation.functionNames[ElementType::kLn - FormulaNotation::kFirstFunction] = u"Ln";
    notation.dutchLogarithm = 1;
    struct NotationCase {
        const char* keys;
        const char* tree;
    };
    for (const NotationCase& c : {
             NotationCase{"sinx<REC>", "S[T\"sen\"(P(S[]),S[^x|])]"},
             NotationCase{"lnx<REC>", "S[l\"Ln\"(P(S[]),B30(S[^x|]))]"},
             NotationCase{"log<I:4>2<R>x<REC>", "S[Ld(P(S[]),S[^S[2]|],B30(S[x]))]"},
             // Without a base there is nothing to write before the name.
             NotationCase{"logx<REC>", "S[l\"log\"(P(S[]),B30(S[^x|]))]"},
         }) {
        MESequence root(nullptr);
        PlayKeys(root, c.keys, &notation);
        EXPECT_EQ(PrintElement(root), c.tree) << c.keys;
    }

    MESequence row(nullptr);
    PlayKeys(row, "2x+23a7", nullptr);
    struct Case {
        int at;
        int length;
    };
    // Digits with the letter that ends them, or one child; never more than there are.
    for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 1}, Case{3, 3}, Case{6, 1}, Case{7, 0}}) {
        EXPECT_EQ(row.ArgumentLength(c.at), c.length) << c.at;
    }
    MESequence digits(nullptr);
    PlayKeys(digits, "12", nullptr);
    EXPECT_EQ(digits.ArgumentLength(0), 2);
}

TEST(MESequenceEditTest, InsertRequestsBuildElements) {
    ExpectCases({
        // A fraction takes the selection into the numerator and waits in the denominator;
        // with nothing selected the caret stays in the numerator.
        {"fraction", "a<I:1>", "S[a,F(S[|],S[])]"},
        {"fraction of the selection", "ab+c<S-L><S-L><S-L><I:1>", "S[a,F(S[b,+,c],S[|])]"},
        // Type 2 the other way round.
        {"fraction at the denominator", "a<I:2>", "S[a,F(S[],S[|])]"},
        {"denominator of the selection", "ab<S-L><I:2>", "S[a,F(S[|],S[b])]"},
        // A power with index takes the selection into its exponent.
        {"power with index", "x<I:5>", "S[x,p(S[|],S[])]"},
        {"power with index of the selection", "xy<S-L><I:5>", "S[x,p(S[^y|],S[])]"},
        // An n-th root leaves its degree empty and takes the selection under the sign, the
        // caret after it.
        {"n-th root", "<I:7>", "S[R(S[|],S[])]"},
        {"n-th root of the selection", "ab<S-L><S-L><I:7>", "S[R(S[^a,b|],S[])]"},
        {"square root of the selection", "ab<S-L><I:6>", "S[a,r(S[^b|])]"},
        // Brackets of the request's kind.
        {"square brackets", "<I:8:32>x", "S[B32(S[x|])]"},
        {"absolute value of the selection", "ab<S-L><I:9>", "S[a,A(S[^b|])]"},
    });

    // The new element takes the row's colour.
    MESequence root(nullptr);
    root.SetColor(RGB(200, 0, 0));
    PlayKeys(root, "<I:6>", nullptr);
    EXPECT_EQ(root.GetAt(0)->GetColor(), RGB(200, 0, 0));
}

TEST(MESequenceEditTest, ScriptsMerge) {
    ExpectCases({
        // '^' after an index (or before one) joins it into a power with index, the caret in
        // the new exponent; an index next to a power likewise, the caret in the new index.
        {"power after an index", "x<I:4>1<R>^", "S[x,p(S[|],S[1])]"},
        {"power before an index", "x<I:4>1<R><L><L><L>^", "S[x,p(S[|],S[1])]"},
        {"index after a power", "x^2<R><I:4>", "S[x,p(S[2],S[|])]"},
        {"index before a power", "x^2<R><L><L><L><I:4>", "S[x,p(S[2],S[|])]"},
        // The selection goes into the new row.
        {"power of the selection", "x<I:4>1<R>ab<S-L><S-L>^", "S[x,p(S[^a,b|],S[1])]"},
        // Scripts of the same kind do not merge.
        {"power after a power", "x^2<R>^", "S[x,P(S[2]),P(S[|])]"},
    });
}

TEST(MESequenceEditTest, UnwrapSoleBrackets) {
    MESequence row(nullptr);
    PlayKeys(row, "(ab<R>", nullptr);
    EXPECT_EQ(PrintElement(row), "S[B30(S[a,b])|]");
    row.UnwrapSoleBrackets();
    // The caret that stood after the brackets stays within what came out of them.
    EXPECT_EQ(PrintElement(row), "S[a|b]");
    EXPECT_EQ(row.GetAt(0)->GetParent(), &row);

    // Empty brackets leave an empty row; brackets beside something else stay; of nested sole
    // brackets one pair goes, the children then unwrapping only inside themselves.
    MESequence empty(nullptr);
    PlayKeys(empty, "(<R>", nullptr);
    empty.UnwrapSoleBrackets();
    EXPECT_EQ(PrintElement(empty), "S[|]");
    MESequence beside(nullptr);
    PlayKeys(beside, "(a<R>b", nullptr);
    beside.UnwrapSoleBrackets();
    EXPECT_EQ(PrintElement(beside), "S[B30(S[a]),b|]");
    MESequence nested(nullptr);
    PlayKeys(nested, "((a<R><R>", nullptr);
    nested.UnwrapSoleBrackets();
    EXPECT_EQ(PrintElement(nested), "S[B30(S[a])|]");
}

// The scripts after a recognised function name become its base and exponent. The function
// classes hold their power first and a logarithm its base row second; a fraction stands in for
// them here, its numerator held first.
TEST(MESequenceEditTest, ScriptsAfterAName) {
    struct Case {
        const char* name;
        const char* keys;
        int type;
        const char* rest;  // the row after the scripts were taken
        const char* base;  // the rows taken, "" for none
        const char* power;
    };
    const Case cases[] = {
        {"log with an index", "<I:4>2<R>x", ElementType::kLogarithm, "S[x|]", "S[2|]", ""},
        {"log with index and power", "<I:5>2<D>b<R>x", ElementType::kLogarithm, "S[x|]", "S[b|]",
         "S[2|]"},
        {"log with index, then power", "<I:4>b<R>^2<R>x", ElementType::kLogarithm, "S[x|]", "S[b|]",
         "S[2|]"},
        {"sine with a power", "^2<R>x", ElementType::kSin, "S[x|]", "", "S[2|]"},
        {"sine with an index", "<I:4>2<R>x", ElementType::kSin, "S[I(S[2]),x|]", "", ""},
        {"root with a power", "^2<R>x", ElementType::kRoot, "S[P(S[2]),x|]", "", ""},
    };
    for (const Case& c : cases) {
        MESequence row(nullptr);
        PlayKeys(row, c.keys, nullptr);
        MESequence::ScriptRows taken = row.TakeScriptsAfterName(0, c.type);
        row.CaretToEnd();
        EXPECT_EQ(PrintElement(row), c.rest) << c.name;
        EXPECT_EQ(taken.base ? PrintElement(*taken.base) : "", c.base) << c.name;
        EXPECT_EQ(taken.exponent ? PrintElement(*taken.exponent) : "", c.power) << c.name;
    }

    MESequence row(nullptr);
    PlayKeys(row, "<I:5>2<D>b<R>", nullptr);
    MESequence::ScriptRows taken = row.TakeScriptsAfterName(0, ElementType::kLogarithm);
    MEFraction function(nullptr);
    MESequence::PlaceScripts(function, taken);
    // Each row goes in as one element, pasted like any other.
    EXPECT_EQ(PrintElement(function), "F(S[^S[2]|],S[S[b]])");
}

TEST(MESequenceEditTest, RecursiveRequestsReachEveryChild) {
    MESequence row(nullptr);
    PlayKeys(row, "a:b", nullptr);
    FormulaNotation notation = DivisionNotation();
    row.ApplyDivisionSign(&notation);
    EXPECT_EQ(PrintElement(row), "S[a,\u00F7,b|]");
    row.SetColor(RGB(1, 2, 3));
    for (int i = 0; i < row.GetCount(); ++i) EXPECT_EQ(row.GetAt(i)->GetColor(), RGB(1, 2, 3));
    row.CaretToStart();
    EXPECT_EQ(PrintElement(row), "S[|a,\u00F7,b]");
    row.CaretToEnd();
    EXPECT_EQ(PrintElement(row), "S[a,\u00F7,b|]");
    EXPECT_EQ(row.GetAt(0)->GetCaret(), 1);
    EXPECT_FALSE(row.CanAppendRow());
    EXPECT_FALSE(row.AppendColumn());
    row.SetCaret(0);
    EXPECT_FALSE(row.IsTableCommandAvailable(0));
}

}  // namespace
