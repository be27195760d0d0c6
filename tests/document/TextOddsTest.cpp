/*
 * Tests what a paragraph block passes on to the formulas embedded in it: the notation, the hash
 * and the selection direction. The tests share a document with two formulas between letters, built
 * by playing keys into each formula's root row and typing the letters through the layout. A change
 * is then made on the block and looked for in the formulas, or made in a formula and looked for in
 * the block.
 */
#include <gtest/gtest.h>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "formula/interface/FormulaNotation.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"

// The queries and caret moves of a paragraph block that reach into its formulas.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::PrintText;
using Editor::FormulaObject;
using Editor::Text;
using formulatest::PrintElement;

// A paragraph "a", a formula typed with the keys, "b", another formula, "c"; the caret at 0.
struct TwoFormulas {
    // The layout owns the block and is declared first, because members are initialised in order
    // and the block is looked up in it.
    std::unique_ptr<Editor::Layout> layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    FormulaObject* first = nullptr;
    FormulaObject* second = nullptr;

    TwoFormulas() {
        first = Insert("xy");
        // The caret stands in front of the new formula, so it has to step past it before the next
        // letter is typed. The finished block holds a, formula, b, formula, c at positions 0 to 4.
        text->MoveCaretRight(0, 0, 0, 0);
        layout->TypeChar(u'b', 0, 0, 0, nullptr, nullptr);
        second = Insert("z");
        text->MoveCaretRight(0, 0, 0, 0);
        layout->TypeChar(u'c', 0, 0, 0, nullptr, nullptr);
        text->SetCaret(0);
        text->SetAnchor(0);
        text->CollapseSelection();
    }
    FormulaObject* Insert(std::string_view keys) {
        auto* formula = static_cast<FormulaObject*>(layout->InsertFormula(0, nullptr));
        formulatest::PlayKeys(*formula->GetRootRow(), keys, &text->GetNotation());
        return formula;
    }
};

TEST(TextOddsTest, NotationReachesEveryFormula) {
    TwoFormulas doc;
    // This is a copy, so the formulas can learn of the comma only through SetNotation.
    FormulaNotation other = doc.text->GetNotation();
    other.decimalSeparator = u',';
    doc.text->SetNotation(&other);
    EXPECT_EQ(doc.text->GetNotation().decimalSeparator, u',');
    EXPECT_EQ(doc.first->GetNotation().decimalSeparator, u',');
    EXPECT_EQ(doc.second->GetNotation().decimalSeparator, u',');
}

TEST(TextOddsTest, HashIsTheSumOverTheFormulas) {
    TwoFormulas doc;
    // The hashes are added as unsigned numbers, where an overflow wraps around; in signed
    // arithmetic it would be undefined.
    const uint32_t sum = static_cast<uint32_t>(doc.first->ComputeHash()) +
                         static_cast<uint32_t>(doc.second->ComputeHash());
    EXPECT_EQ(static_cast<uint32_t>(doc.text->ComputeHash()), sum);
    formulatest::PlayKeys(*doc.second->GetRootRow(), "w", &doc.text->GetNotation());
    EXPECT_NE(static_cast<uint32_t>(doc.text->ComputeHash()), sum) << "an edit changes the hash";
}

TEST(TextOddsTest, CaretToTheSelectionEnds) {
    TwoFormulas doc;
    Text& text = *doc.text;
    // Inside the first formula "xy" is selected from its end back to its start.
    formulatest::PlayKeys(*doc.first->GetRootRow(), "<E><S-H>", &text.GetNotation());
    const std::string selected = PrintElement(*doc.first->GetRootRow());
    // The block's selection from 1 to 4 covers both formulas and the letter between them. Going to
    // its start exchanges caret and anchor instead of collapsing the selection, and going to the
    // end exchanges them back. The covered formulas turn their own selections the same way, which
    // is why the prints taken after the two moves differ.
    text.SetAnchor(1);
    text.SetCaret(4);
    text.MoveCaretToSelectionStart();
    EXPECT_EQ(text.GetCaret(), 1);
    EXPECT_EQ(text.GetAnchor(), 4);
    const std::string atStart = PrintElement(*doc.first->GetRootRow());
    text.MoveCaretToSelectionEnd();
    EXPECT_EQ(text.GetCaret(), 4);
    EXPECT_EQ(text.GetAnchor(), 1);
    const std::string atEnd = PrintElement(*doc.first->GetRootRow());
    EXPECT_NE(atStart, atEnd) << selected;
    EXPECT_EQ(atStart, selected) << "the formula's caret was already at its selection start";
}

}  // namespace
