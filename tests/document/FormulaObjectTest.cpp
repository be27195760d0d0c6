/*
 * Checks a formula object in memory: what it answers when new, how editing commands pass through
 * it to its root row, and what it adds on top, namely the selected flag, fonts, colour and
 * notation. Formulas are built from key scripts, an operation is applied, and the row is compared
 * as printed text with caret and selection in it. The object's int flags and answers are checked
 * with it, since callers act on them. Later tests move elements between formulas, run table
 * commands, search, compare and recognise a lone marker symbol.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/flow/ExtObjectFactory.h"
#include "document/flow/LayoutElement.h"
#include "document/objects/FormulaObject.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESymbol.h"
#include "support/ElementPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/KeyScript.h"

namespace {

using documenttest::FormulaFont;
using documenttest::kFormulaColor;
using documenttest::LatinFont;
using documenttest::TypedFormula;
using Editor::ExtObjectContext;
using Editor::ExtObjectFactory;
using Editor::FormulaObject;
using formulatest::PrintElement;

// In the text S[...] is a row and M(...) a matrix with ';' between its rows. The mark | is the
// caret and ^ the other end of a selection, so comparing texts also compares the caret's place.
std::string Printed(const FormulaObject& formula) {
    return PrintElement(*formula.GetRootRow());
}

TEST(FormulaObjectTest, NewFormulaAnswersTheConstantsOfItsClass) {
    FormulaObject formula(nullptr);
    EXPECT_EQ(formula.GetType(), Editor::kFormulaObject);
    EXPECT_EQ(formula.IsScribed(), 0);
    EXPECT_EQ(formula.IsEditable(), 1);
    EXPECT_EQ(formula.IsResizable(), 0);
    // Holds only until the formula is measured.
    EXPECT_EQ(formula.GetWrapIndent(), 5);
    EXPECT_EQ(formula.GetHitInsetY(), 0);
    EXPECT_EQ(formula.GetHitMarginY(), 6);
    EXPECT_EQ(formula.IsEmpty(), 1);
    EXPECT_EQ(formula.GetFontSet().Count(), 0);
    EXPECT_EQ(formula.GetExtraLines(), 0);
    EXPECT_EQ(formula.GetWrapWidth(), 0);
    EXPECT_EQ(formula.GetWidth(), 0);
    EXPECT_EQ(formula.GetHeight(), 0);
    EXPECT_EQ(formula.GetRootRow()->GetParent(), nullptr);
    // A null notation gives the built-in names and signs.
    EXPECT_EQ(formula.GetNotation().functionNames[0], u"log");
    EXPECT_EQ(formula.GetNotation().divisionSign, u':');

    FormulaNotation notation;
    notation.functionNames[2] = u"sen";
    notation.decimalSeparator = u',';
    FormulaObject localised(&notation);
    // The object must have taken a copy, because the caller is free to change its notation
    // afterwards.
    notation.functionNames[2] = u"changed later";
    EXPECT_EQ(localised.GetNotation().functionNames[2], u"sen");
    EXPECT_EQ(localised.GetNotation().decimalSeparator, u',');

    // A formula is 6 pixels taller than its box for hits and the selection colour.
    auto typed = TypedFormula("a");
    RECT r;
    typed->GetHitRectAt(nullptr, 10, 20, &r);
    // The margin applies above and below: at y 20 the top is 20 - 6 = 14 and the bottom lies 6
    // under the box. The x range is not widened.
    EXPECT_EQ(r, (RECT{10, 14, 10 + typed->GetWidth(), 20 + typed->GetHeight() + 6}));
}

TEST(FormulaObjectTest, FactoryMakesFormulasAndNothingForCodesNoClassJoined) {
    FormulaNotation notation;
    notation.divisionSign = u'\u00f7';
    ExtObjectContext context;
    context.notation = &notation;
    const ExtObjectFactory& factory = ExtObjectFactory::Instance();
    auto made = factory.Create(Editor::kFormulaObject, context);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), Editor::kFormulaObject);
    EXPECT_EQ(static_cast<FormulaObject&>(*made).GetNotation().divisionSign, u'\u00f7');
    EXPECT_TRUE(factory.CanMake(Editor::kFormulaObject));
    // An unknown code is an ordinary answer here: a null object rather than an error.
    for (int code : {-1, 0, 7, 1000}) {
        EXPECT_FALSE(factory.CanMake(code)) << code;
        EXPECT_EQ(factory.Create(code, context), nullptr) << code;
    }

    // Classes above the document model join the table by their code.
    ExtObjectFactory local;
    // A factory made on its own starts empty; the document classes have to be registered in each
    // one.
    EXPECT_EQ(local.Create(Editor::kFormulaObject, context), nullptr);
    Editor::RegisterDocumentObjectClasses(local);
    local.Register(Editor::kAxisObject, [](const ExtObjectContext&) {
        return std::unique_ptr<Editor::ExtObject>(std::make_unique<FormulaObject>(nullptr));
    });
    // A maker that returns null counts as unable to make, so being in the table is not enough for
    // CanMake.
    local.Register(
        9, [](const ExtObjectContext&) -> std::unique_ptr<Editor::ExtObject> { return nullptr; });
    EXPECT_NE(local.Create(Editor::kAxisObject, context), nullptr);
    EXPECT_NE(local.Create(Editor::kFormulaObject, context), nullptr);
    EXPECT_FALSE(local.CanMake(9));
    EXPECT_FALSE(local.CanMake(Editor::kImageObject));
}

// Whatever the object hands to its root row must do to the row what the row's own operation
// does: the same keys played into a bare row give the reference.
TEST(FormulaObjectTest, CaretAndKeysReachTheRootRowAsTheyWouldReachABareRow) {
    // Each case names one operation twice, once through the object and once on the row. Both
    // return an int so the answers can be compared too; operations without a comparable answer
    // return 0 on both sides.
    const struct {
        const char* name;
        const char* keys;
        std::function<int(FormulaObject&)> onObject;
        std::function<int(MESequence&)> onRow;
    } cases[] = {
        {"left inside", "ab", [](FormulaObject& f) { return f.MoveLeft(0); },
         [](MESequence& r) { return int{r.MoveLeft(false)}; }},
        {"left leaves at the start", "ab<H>", [](FormulaObject& f) { return f.MoveLeft(0); },
         [](MESequence& r) { return int{r.MoveLeft(false)}; }},
        {"right leaves at the end", "ab", [](FormulaObject& f) { return f.MoveRight(0); },
         [](MESequence& r) { return int{r.MoveRight(false)}; }},
        {"shift left selects", "ab", [](FormulaObject& f) { return f.MoveLeft(1); },
         [](MESequence& r) { return int{r.MoveLeft(true)}; }},
        {"up out of a fraction", "<I:1>x<D>y", [](FormulaObject& f) { return f.MoveUp(0); },
         [](MESequence& r) { return int{r.MoveUp(false)}; }},
        {"down at the root", "ab", [](FormulaObject& f) { return f.MoveDown(0); },
         [](MESequence& r) { return int{r.MoveDown(false)}; }},
        {"home", "ab", [](FormulaObject& f) { return f.MoveHome(0); },
         [](MESequence& r) { return int{r.MoveHome(false)}; }},
        {"shift end", "ab<H>", [](FormulaObject& f) { return f.MoveEnd(1); },
         [](MESequence& r) { return int{r.MoveEnd(true)}; }},
        {"to start", "a<I:1>x",
         [](FormulaObject& f) {
             f.CaretToStart();
             return 0;
         },
         [](MESequence& r) {
             r.CaretToStart();
             return 0;
         }},
        {"to end", "a<I:1>x<H>",
         [](FormulaObject& f) {
             f.CaretToEnd();
             return 0;
         },
         [](MESequence& r) {
             r.CaretToEnd();
             return 0;
         }},
        {"typed character", "a<L>",
         [](FormulaObject& f) {
             f.TypeChar(u'+', 3, 0, nullptr, nullptr);
             return 0;
         },
         [](MESequence& r) { return r.TypeChar(u'+', 0, nullptr) * 0; }},
        {"enter in a system", "<I:10>a",
         [](FormulaObject& f) {
             // Starts at 1 so that a call which clears it can be told from one which leaves it
             // alone. The object takes a pointer, the row a reference.
             int handled = 1;
             f.NewLine(&handled);
             return handled;
         },
         [](MESequence& r) {
             int handled = 1;
             r.NewLine(handled);
             return handled;
         }},
        {"enter in a plain row", "ab",
         [](FormulaObject& f) {
             int handled = 1;
             f.NewLine(&handled);
             // The object must also accept a null pointer for the answer. The row gets a second
             // call below, so both sides have seen the same number of keys.
             f.NewLine(nullptr);
             return handled;
         },
         [](MESequence& r) {
             int handled = 1;
             r.NewLine(handled);
             int again = 1;
             r.NewLine(again);
             return handled;
         }},
        {"backspace", "abc<L>", [](FormulaObject& f) { return f.Backspace(); },
         [](MESequence& r) {
             // The object answers 0 because the formula was not empty and so does not ask to be
             // removed; the row's side returns that constant.
             r.Backspace();
             return 0;
         }},
        {"delete a selection", "abc<S-L><S-L>", [](FormulaObject& f) { return f.Delete(); },
         [](MESequence& r) {
             r.Delete();
             return 0;
         }},
        {"caret to selection start", "abc<S-L><S-L>",
         [](FormulaObject& f) {
             f.CaretToSelectionStart();
             return 0;
         },
         [](MESequence& r) {
             r.CaretToSelectionStart();
             return 0;
         }},
        {"caret to selection end", "abc<L><S-L><S-L>",
         [](FormulaObject& f) {
             f.CaretToSelectionEnd();
             return 0;
         },
         [](MESequence& r) {
             r.CaretToSelectionEnd();
             return 0;
         }},
        {"insert a fraction over the selection", "ab<S-L>",
         [](FormulaObject& f) {
             f.InsertMEObject(MEObjectParameter(ElementType::kFraction));
             return 0;
         },
         [](MESequence& r) {
             r.Insert(MEObjectParameter(ElementType::kFraction));
             return 0;
         }},
    };
    // Both sides are built afresh from the same keys, so no case sees the caret or selection left
    // by another.
    for (const auto& c : cases) {
        auto formula = TypedFormula(c.keys);
        auto row = formulatest::Built(c.keys);
        EXPECT_EQ(c.onObject(*formula), c.onRow(*row)) << c.name;
        EXPECT_EQ(Printed(*formula), PrintElement(*row)) << c.name;
    }
}

TEST(FormulaObjectTest, MovesClearTheSelectedFlagUnlessTheyExtend) {
    auto formula = TypedFormula("abc<L>");
    // The flag belongs to the object and is separate from the selection in the row, so it can be
    // set here without selecting an element. Extending with 1 keeps it, while a plain move clears
    // it.
    formula->SetSelected(1);
    formula->MoveLeft(1);
    EXPECT_EQ(formula->IsSelected(), 1);
    formula->MoveRight(0);
    EXPECT_EQ(formula->IsSelected(), 0);
    for (auto move :
         {&FormulaObject::MoveLeft, &FormulaObject::MoveRight, &FormulaObject::MoveUp,
          &FormulaObject::MoveDown, &FormulaObject::MoveHome, &FormulaObject::MoveEnd}) {
        // Set again on each turn, since the move before has just cleared it.
        formula->SetSelected(1);
        ((*formula).*move)(0);
        EXPECT_EQ(formula->IsSelected(), 0);
    }
    formula->SetSelected(1);
    // The fourth argument plays the part of the extend flag: 1 keeps the selected flag, 0 clears
    // it. The test needs no device context for this.
    formula->HitTest(nullptr, 0, 0, 1, 0);
    EXPECT_EQ(formula->IsSelected(), 1);
    formula->HitTest(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(formula->IsSelected(), 0);
}

TEST(FormulaObjectTest, AnEmptyFormulaAsksToBeRemovedByBackspaceAndDelete) {
    FormulaObject empty(nullptr);
    EXPECT_EQ(empty.Backspace(), 1);
    EXPECT_EQ(empty.Delete(), 1);
    auto one = TypedFormula("a");
    EXPECT_EQ(one->Delete(), 0);  // the caret stands after a: nothing to delete
    // Taking out the last element still answers 0. Only the next Backspace, which finds the
    // formula already empty, answers 1 and asks the owner to remove the object, so one key press
    // never does both.
    EXPECT_EQ(one->Backspace(), 0);
    EXPECT_EQ(one->IsEmpty(), 1);
    EXPECT_EQ(one->Backspace(), 1);
}

TEST(FormulaObjectTest, SelectionOfTheWholeFormula) {
    auto formula = TypedFormula("a+b<L>");
    EXPECT_EQ(formula->HasSelection(0), 0);
    EXPECT_EQ(formula->IsAllSelected(), 0);
    formula->SelectAll();
    EXPECT_EQ(formula->IsSelected(), 1);
    EXPECT_EQ(formula->IsAllSelected(), 1);
    EXPECT_EQ(formula->HasSelection(0), 1);
    // The caret stands at the start and the other end of the selection behind b.
    EXPECT_EQ(Printed(*formula), "S[|a,+,b^]");
    formula->Deselect();
    EXPECT_EQ(formula->IsSelected(), 0);
    EXPECT_EQ(formula->HasSelection(0), 0);

    // deep: a selection inside the element at the caret counts too
    auto inner = TypedFormula("<I:1>xy<S-L>");
    // The selected y is in a row of the fraction, so the root row alone reports nothing and only
    // the search through the elements at the caret finds it.
    EXPECT_EQ(inner->HasSelection(0), 0);
    EXPECT_EQ(inner->HasSelection(1), 1);

    FormulaObject empty(nullptr);
    // With no elements there is nothing left unselected, so the answer is 1.
    EXPECT_EQ(empty.IsAllSelected(), 1);
}

// A second Deselect skips the walk through the elements, so every way a selection can come back
// after the first must be seen by the next one: keys, whole selection, and the row itself.
TEST(FormulaObjectTest, DeselectClearsASelectionMadeAfterAnEarlierDeselect) {
    const std::vector<std::pair<const char*, std::function<void(FormulaObject&)>>> ways = {
        {"extending move inside an element", [](FormulaObject& f) { f.MoveLeft(1); }},
        {"select all", [](FormulaObject& f) { f.SelectAll(); }},
        {"row reached from outside", [](FormulaObject& f) { f.GetRootRow()->SelectAllToEnd(); }},
    };
    for (const auto& [name, select] : ways) {
        auto formula = TypedFormula("a+<I:1>xy");
        // The first call clears everything and the second runs on the cleared state, which is
        // where the walk is skipped; the selection is made only then.
        formula->Deselect();
        formula->Deselect();
        select(*formula);
        // Asks with 1 because the extending move selects inside the fraction, where a check of the
        // root row would miss it.
        EXPECT_EQ(formula->HasSelection(1), 1) << name;
        formula->Deselect();
        EXPECT_EQ(formula->HasSelection(1), 0) << name;
    }
}

TEST(FormulaObjectTest, FontsColourAndNotation) {
    FormulaObject formula(nullptr);
    // Preset to a recognisable font, as GetFont must not touch its argument while the formula has
    // none.
    LOGFONTW out = MakeLogFont(u"Arial", 7);
    formula.GetFont(&out);
    EXPECT_EQ(FaceName(out), u"Arial");  // no fonts yet: left as it was
    formula.SetFontHeight(-30);
    EXPECT_EQ(formula.GetFontSet().Count(), 0);

    formula.SetFonts(FormulaFont(-16), LatinFont(-20));
    formula.GetFont(&out);
    EXPECT_TRUE(SameLogFont(out, FormulaFont(-16)));
    formula.GetSecondFont(&out);
    EXPECT_TRUE(SameLogFont(out, LatinFont(-20)));
    // Sets the same height on both fonts, replacing -16 and -20, and leaves their other properties
    // as they were.
    formula.SetFontHeight(-30);
    formula.GetFont(&out);
    EXPECT_TRUE(SameLogFont(out, FormulaFont(-30)));
    formula.GetSecondFont(&out);
    EXPECT_TRUE(SameLogFont(out, LatinFont(-30)));

    // Elements are added before the colour is set, so the checks below show that SetColor reaches
    // those already in the row and not just later ones.
    formulatest::PlayKeys(*formula.GetRootRow(), "a<I:1>b", nullptr);
    formula.SetColor(RGB(1, 2, 3));
    COLORREF color = 0;
    formula.GetColor(&color);
    EXPECT_EQ(color, RGB(1, 2, 3));
    EXPECT_EQ(formula.GetRootRow()->GetAt(0)->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(formula.FindFirstOfType(ElementType::kSymbol)->GetColor(), RGB(1, 2, 3));
}

TEST(FormulaObjectTest, NotationIsCopiedAndItsDivisionSignApplied) {
    FormulaObject formula(nullptr);
    // The built row is destroyed at the end of this statement, so the formula has to keep clones
    // instead of pointers into it.
    formula.PasteSequence(formulatest::Built("a:b").get());
    FormulaNotation notation;
    notation.divisionSign = u'\u00f7';
    notation.functionNames[0] = u"lg";
    formula.SetNotation(&notation);
    EXPECT_EQ(Printed(formula), "S[a,\u00f7,b|]");
    EXPECT_EQ(formula.GetNotation().functionNames[0], u"lg");

    // Without a notation the object keeps its own and applies its division sign again.
    formula.PasteSequence(formulatest::Built("c:d").get());
    formula.SetNotation(nullptr);
    EXPECT_EQ(formula.GetNotation().divisionSign, u'\u00f7');
    EXPECT_EQ(Printed(formula), "S[c,\u00f7,d|]");
}

TEST(FormulaObjectTest, ElementsMoveBetweenFormulas) {
    // Another formula's row goes in at the caret, and that formula is left empty.
    auto target = TypedFormula("ab<L>");
    auto source = TypedFormula("x+y");
    // The elements x, + and y are moved, not copied, and arrive selected, with the caret in front
    // of them and the other end behind.
    target->InsertElement(source.get(), 0);
    EXPECT_EQ(Printed(*target), "S[a|x,+,y^b]");
    EXPECT_EQ(source->IsEmpty(), 1);
    target->InsertElement(nullptr, 0);
    target->InsertElement(target.get(), 0);
    EXPECT_EQ(target->GetRootRow()->GetCount(), 10);

    // A pasted row replaces the children with clones.
    auto row = formulatest::Built("p<I:1>q");
    // Unlike InsertElement this discards what was there. The clones must name the target's root as
    // parent, since the caret and commands find their way up through it.
    target->PasteSequence(row.get());
    EXPECT_EQ(target->IsEqualTo(TypedFormula("p<I:1>q").get()), 1);
    EXPECT_EQ(target->GetRootRow()->GetAt(1)->GetParent(), target->GetRootRow());
    target->PasteSequence(nullptr);
    EXPECT_EQ(target->GetRootRow()->GetCount(), 2);
}

TEST(FormulaObjectTest, CopySelectionGivesTheTargetTheSelectionFontsAndColour) {
    // Two extending moves to the left from the end select + and b, with the caret after a.
    auto source = TypedFormula("a+b<S-L><S-L>", -24);
    source->SetSelected(1);
    FormulaObject target(nullptr);
    // Data flows from the object called to its argument, so target is the one that changes. It
    // receives the selected elements together with fonts, colour and the selected flag, while the
    // source keeps its row and selection.
    source->CopySelectionFrom(&target);
    EXPECT_EQ(target.IsSelected(), 1);
    EXPECT_EQ(target.GetFontSet().GetHeight(1), 24);
    COLORREF color = 0;
    target.GetColor(&color);
    EXPECT_EQ(color, kFormulaColor);
    EXPECT_EQ(target.IsEqualTo(TypedFormula("+b").get()), 1);
    EXPECT_EQ(Printed(*source), "S[a|+,b^]");

    // Nothing selected: the target keeps its row.
    auto unselected = TypedFormula("a");
    auto kept = TypedFormula("k");
    unselected->CopySelectionFrom(kept.get());
    // With nothing selected, copying an empty row would wipe out k, so the target's row must stay.
    EXPECT_EQ(Printed(*kept), "S[k|]");
    unselected->CopySelectionFrom(nullptr);
}

TEST(FormulaObjectTest, TableCommandsReachTheGridAtTheCaret) {
    // A grid of 2 by 2 cells with a and the caret in the first, which is what makes the commands
    // available.
    auto formula = TypedFormula("<I:12:0:2:2>a");
    Editor::CellDefaults defaults;
    EXPECT_EQ(formula->IsTableCommandAvailable(1), 1);
    EXPECT_EQ(formula->CanAppendRow(), 1);
    EXPECT_EQ(formula->CanAppendColumn(), 1);
    EXPECT_EQ(formula->CanInsertRow(), 1);
    EXPECT_EQ(formula->CanInsertColumn(), 1);
    EXPECT_EQ(formula->CanRemoveRow(), 1);
    EXPECT_EQ(formula->CanRemoveColumn(), 1);
    // With the defaults untouched, command 1 adds a row of empty cells below, turning 2 by 2 into
    // 3 rows of 2; the caret stays with a.
    EXPECT_EQ(formula->TableCommand(1, defaults), 1);
    EXPECT_EQ(Printed(*formula), "S[M(S[a|],S[];S[],S[];S[],S[])]");
    // Command 2 puts its new column in front of column 0, so a moves to the second cell of its row
    // and the caret goes with it.
    defaults.column = 0;  // the fonts in the defaults play no part
    defaults.formulaFont = MakeLogFont(u"Arial", -40);
    EXPECT_EQ(formula->TableCommand(2, defaults), 1);
    EXPECT_EQ(Printed(*formula), "S[M(S[],S[a|],S[];S[],S[],S[];S[],S[],S[])]");

    // With the caret outside every grid nothing is carried out.
    formula->CaretToEnd();
    EXPECT_EQ(formula->IsTableCommandAvailable(1), 0);
    EXPECT_EQ(formula->TableCommand(1, defaults), 0);
    EXPECT_EQ(formula->CanAppendRow(), 0);
    EXPECT_EQ(formula->CanRemoveColumn(), 0);
}

TEST(FormulaObjectTest, FindTestsTheWholeFormulaBeforeSearchingInside) {
    // The answer is 1 if the formula as a whole is the pattern, 0 if a part inside was found and
    // -1 if nothing was. Searching from the caret, the whole can match only when the caret is
    // where that direction begins: at the start going forward, at the end going backward. With the
    // caret between + and b, a forward search for a+b gives -1.
    const struct {
        const char* name;
        const char* keys;
        const char* pattern;
        int forward, fromCaret;
        int answer;
    } cases[] = {
        {"whole formula", "a+b", "a+b", 1, 0, 1},
        {"whole formula from its start", "a+b<H>", "a+b", 1, 1, 1},
        {"whole formula backwards from its end", "a+b", "a+b", 0, 1, 1},
        {"caret inside: only inside", "a+b<L>", "a+b", 1, 1, -1},
        {"a part", "a+b+c", "b", 1, 0, 0},
        {"a part backwards", "a+b+c", "b", 0, 1, 0},
        {"nothing", "a+b", "c", 1, 0, -1},
    };
    for (const auto& c : cases) {
        auto formula = TypedFormula(c.keys);
        auto pattern = TypedFormula(c.pattern);
        EXPECT_EQ(formula->FindNext(pattern.get(), c.forward, 1, 1, c.fromCaret), c.answer)
            << c.name;
        // A part found inside is left selected, which is how the caller learns where it is.
        if (c.answer == 0) {
            EXPECT_EQ(formula->HasSelection(0), 1) << c.name;
        }
    }
    auto formula = TypedFormula("a");
    EXPECT_EQ(formula->FindNext(nullptr, 1, 1, 1, 0), -1);
}

TEST(FormulaObjectTest, ComparisonsAndLookups) {
    // The final <R> takes the caret out of the fraction. The patterns below lack it and still
    // compare equal, so the caret's place plays no part in equality.
    auto formula = TypedFormula("x+<I:1>1<D>2<R>");
    EXPECT_EQ(formula->IsEqualTo(TypedFormula("x+<I:1>1<D>2").get()), 1);
    EXPECT_EQ(formula->IsEqualTo(TypedFormula("x+<I:1>1<D>3").get()), 0);
    EXPECT_EQ(formula->IsEqualTo(nullptr), 0);
    // The second argument decides about letter case: 0 lets X match x, 1 does not.
    EXPECT_EQ(formula->Matches(TypedFormula("X+<I:1>1<D>2").get(), 0), 1);
    EXPECT_EQ(formula->Matches(TypedFormula("X+<I:1>1<D>2").get(), 1), 0);
    EXPECT_EQ(formula->Matches(nullptr, 0), 0);
    // Equal formulas must have equal hashes. The reverse is not guaranteed for hashes in general,
    // so the next line checks just one pair that differs in a sign.
    EXPECT_EQ(formula->ComputeHash(), TypedFormula("x+<I:1>1<D>2")->ComputeHash());
    EXPECT_NE(formula->ComputeHash(), TypedFormula("x-<I:1>1<D>2")->ComputeHash());

    MEObject* fraction = formula->FindFirstOfType(ElementType::kFraction);
    ASSERT_NE(fraction, nullptr);
    // x and + take indexes 0 and 1, so the fraction is at 2.
    EXPECT_EQ(fraction, formula->GetRootRow()->GetAt(2));
    EXPECT_EQ(formula->FindFirstOfType(ElementType::kMatrix), nullptr);
    // Looks only at what surrounds the caret, which is behind the fraction at first; one move to
    // the left enters it, and the same call then finds it.
    EXPECT_EQ(formula->GetActiveOfType(ElementType::kFraction), nullptr);
    formula->MoveLeft(0);
    EXPECT_EQ(formula->GetActiveOfType(ElementType::kFraction), fraction);
}

TEST(FormulaObjectTest, SingleMarkerSymbol) {
    // The answer is 1 for a row of exactly one symbol whose style is 11 or 12. The two outputs
    // then tell whether the style is 11 and whether the code is 1: style 12 with code 5 gives 0
    // and 0. On answer 0 the outputs must keep their initial -1.
    const struct {
        const char* name;
        std::vector<std::pair<char16_t, int>> symbols;  // code, style
        int answer, isStyle11, codeIsOne;
    } cases[] = {
        {"style 11, code 1", {{1, 11}}, 1, 1, 1},       {"style 12, code 5", {{5, 12}}, 1, 0, 0},
        {"style 12, code 1", {{1, 12}}, 1, 0, 1},       {"another style", {{1, 0}}, 0, -1, -1},
        {"two symbols", {{1, 11}, {1, 11}}, 0, -1, -1}, {"empty", {}, 0, -1, -1},
    };
    for (const auto& c : cases) {
        FormulaObject formula(nullptr);
        MESequence* root = formula.GetRootRow();
        for (auto [code, style] : c.symbols) {
            // Symbols are appended directly because the code and style have to be chosen freely;
            // the row takes ownership of each.
            auto symbol = std::make_unique<MESymbol>(root);
            symbol->SetCode(code);
            symbol->SetStyle(style);
            root->Append(std::move(symbol));
        }
        int isStyle11 = -1, codeIsOne = -1;
        EXPECT_EQ(formula.GetSingleSymbolStyle(&isStyle11, &codeIsOne), c.answer) << c.name;
        EXPECT_EQ(isStyle11, c.isStyle11) << c.name;
        EXPECT_EQ(codeIsOne, c.codeIsOne) << c.name;
    }
    // A fraction alone is no marker.
    auto fraction = TypedFormula("<I:1>");
    int isStyle11 = -1, codeIsOne = -1;
    EXPECT_EQ(fraction->GetSingleSymbolStyle(&isStyle11, &codeIsOne), 0);
}

}  // namespace
