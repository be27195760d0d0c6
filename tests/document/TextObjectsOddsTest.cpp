#include <gtest/gtest.h>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeObject.h"

// The small queries a layout forwards to its paragraph blocks: formulas of the chain, the
// objects' share of the selection, the active object and paragraph-end caret moves.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::PrintText;
using Editor::ExtObject;
using Editor::Text;

TEST(TextObjectsOddsTest, CaretMovesToParagraphEnds) {
    struct Case {
        const char* start;
        const char* atStart;
        const char* atEnd;
    };
    const Case cases[] = {
        {"\"ab\xC2\xB6"
         "c|d\xC2\xB6"
         "e\"",
         "\"ab\xC2\xB6|cd\xC2\xB6"
         "e\"",
         "\"ab\xC2\xB6"
         "cd|\xC2\xB6"
         "e\""},
        // Right after a paragraph end the caret stays; on one, the end is where it is.
        {"\"ab\xC2\xB6|cd\"", "\"ab\xC2\xB6|cd\"",
         "\"ab\xC2\xB6"
         "cd|\""},
        {"\"|ab\"", "\"|ab\"", "\"ab|\""},
        {"\"ab|\xC2\xB6\"", "\"|ab\xC2\xB6\"", "\"ab|\xC2\xB6\""},
    };
    for (const Case& c : cases) {
        auto layout = BuildStyledLayout(c.start);
        Text* text = CaretText(*layout);
        text->MoveCaretToParagraphStart();
        text->SetAnchor(text->GetCaret());
        EXPECT_EQ(PrintText(*text), c.atStart) << c.start;
        layout = BuildStyledLayout(c.start);
        text = CaretText(*layout);
        text->MoveCaretToParagraphEnd();
        text->SetAnchor(text->GetCaret());
        EXPECT_EQ(PrintText(*text), c.atEnd) << c.start;
    }
}

TEST(TextObjectsOddsTest, FormulasOfTheChain) {
    auto layout = BuildStyledLayout(R"("a{2}b{1}c{1}|")");
    Text* text = CaretText(*layout);
    // Objects 1 at 3 and at 5; a picture at 1.
    EXPECT_EQ(text->GetFirstFormulaObject(), text->GetExtObjAt(3));
    EXPECT_EQ(text->GetMaxFormulaWidth(), 20);

    text->SetCaret(2);
    EXPECT_EQ(text->FindNextFormula(0, 1), text->GetExtObjAt(3));
    EXPECT_EQ(text->GetCaret(), 4);
    EXPECT_EQ(text->GetAnchor(), 4);
    EXPECT_EQ(text->FindNextFormula(1, 0), text->GetExtObjAt(5));
    EXPECT_EQ(text->GetCaret(), 5);
    EXPECT_EQ(text->GetAnchor(), 4);
    // None at or after the caret: nothing moves.
    text->SetCaret(6);
    EXPECT_EQ(text->FindNextFormula(0, 0), nullptr);
    EXPECT_EQ(text->GetCaret(), 6);
    EXPECT_EQ(text->GetAnchor(), 4);

    // A selection that holds only the picture has no formula, even with one right after it.
    text->SetAnchor(1);
    text->SetCaret(3);
    EXPECT_EQ(text->GetSelectedFormulaObject(), nullptr);
    text->SetCaret(4);
    EXPECT_EQ(text->GetSelectedFormulaObject(), text->GetExtObjAt(3));

    auto plain = BuildStyledLayout(R"("a{2}")");
    EXPECT_EQ(CaretText(*plain)->GetFirstFormulaObject(), nullptr);
    EXPECT_EQ(CaretText(*plain)->GetMaxFormulaWidth(), 0);
}

TEST(TextObjectsOddsTest, ObjectSelectionFollowsTheSelection) {
    auto layout = BuildStyledLayout(R"("a^{2}b|{1}c{3}")");
    Text* text = CaretText(*layout);
    ExtObject* inside = text->GetExtObjAt(1);
    ExtObject* atEnd = text->GetExtObjAt(3);
    ExtObject* outside = text->GetExtObjAt(5);
    outside->SetSelected(1);
    // The active object right at the selection's end is taken into it.
    text->SetActiveObject(atEnd);
    text->UpdateObjectSelection();
    EXPECT_EQ(text->GetCaret(), 4);
    EXPECT_EQ(inside->IsSelected(), 1);
    EXPECT_EQ(outside->IsSelected(), 0);

    text->ClearActiveObject();
    text->SetCaret(3);
    text->UpdateObjectSelection();
    EXPECT_EQ(text->GetCaret(), 3);
    EXPECT_EQ(Editor::CheckTextInvariants(*text), "");
}

TEST(TextObjectsOddsTest, TheActiveObjectAndItsDeletion) {
    auto layout = BuildStyledLayout(R"("a|{2}b")");
    Text* text = CaretText(*layout);
    EXPECT_EQ(text->GetActiveObject(), nullptr);
    Editor::Layout removed(nullptr, nullptr, 0, 0);
    EXPECT_EQ(text->SelectActiveObject(), 0);
    EXPECT_EQ(text->GetSymbolCount(), 3);

    text->SetActiveObject(text->GetExtObjAt(1));
    EXPECT_EQ(text->GetActiveObject(), text->GetExtObjAt(1));
    EXPECT_FALSE(text->IsActiveObjectScribed());
    EXPECT_EQ(layout->DeleteActiveObject(nullptr, &removed), 1);
    EXPECT_EQ(PrintText(*text), R"("a|b")");
    EXPECT_EQ(text->GetActiveObject(), nullptr);
    removed.MoveToStart(1);
    EXPECT_EQ(documenttest::PrintLayout(removed), R"("|{2}")");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

}  // namespace
