/*
 * These tests hand an operation straight to the text's UndoOperation, with no undo list around it.
 * The operation carries a kind and, in some tests, a saved object. Without an object the kind
 * decides what is taken out at the caret; with one, the text gets a clone of it. The printed
 * layout and the invariants show the result.
 */
#include <gtest/gtest.h>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeObject.h"
#include "support/ProbeOperation.h"

namespace {

using documenttest::BuildStyledLayout;
using documenttest::CaretText;
using documenttest::PrintLayout;
using documenttest::ProbeObject;
using documenttest::ProbeOperation;
using Editor::Text;

TEST(TextEditingUndoTest, OperationsWithoutASavedObject) {
    struct Case {
        int kind;
        const char* start;
        const char* layout;
    };
    // A created object is found on either side of the caret: before it in a{2}|b and after it in
    // a|{1}b. A paste is taken back by deleting the selection. The last two kinds leave the text
    // alone when no object was saved.
    const Case cases[] = {
        {kTypeTextOperation, R"("ab|")", R"("a|")"},
        // At the start there is no typed symbol to take back.
        {kTypeTextOperation, R"("|ab")", R"("|ab")"},
        {kCreateObjectOperation, R"("a{2}|b")", R"("a|b")"},
        {kCreateObjectOperation, R"("a|{1}b")", R"("a|b")"},
        {kPasteOperation, R"("a^bc|d")", R"("a|d")"},
        {kTypeDeleteOperation, R"("ab|")", R"("ab|")"},
        {kChangeFontOperation, R"("ab|")", R"("ab|")"},
    };
    for (const Case& c : cases) {
        auto layout = BuildStyledLayout(c.start);
        Text* text = CaretText(*layout);
        // Set beforehand so that the check below proves the undo resets it, even for the kinds
        // that change no text.
        text->SetCaretAtLineEnd(1);
        ProbeOperation op(c.kind);
        text->UndoOperation(&op);
        EXPECT_EQ(PrintLayout(*layout), c.layout) << c.kind << " " << c.start;
        EXPECT_EQ(text->IsCaretAtLineEnd(), 0);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << c.kind << " " << c.start;
    }
    auto layout = BuildStyledLayout(R"("ab|")");
    // A null operation is accepted and changes nothing.
    CaretText(*layout)->UndoOperation(nullptr);
    EXPECT_EQ(PrintLayout(*layout), R"("ab|")");
}

// The placeholder's run replaced the empty paragraph's one run; taking the formula back gives
// the paragraph its text format again, not the formula's.
TEST(TextEditingUndoTest, AFormulaTakenBackFromAnEmptyParagraphLeavesNoFormatBehind) {
    auto layout = BuildStyledLayout(R"("|")");
    Text* text = CaretText(*layout);
    const std::string runs = documenttest::PrintRuns(*text);
    ASSERT_NE(text->InsertFormula(0, nullptr), nullptr);
    // Makes sure the formula did change the run; otherwise finding the old runs again after the
    // undo would prove nothing.
    ASSERT_NE(documenttest::PrintRuns(*text), "1");
    ProbeOperation op(kCreateObjectOperation);
    text->UndoOperation(&op);
    EXPECT_EQ(PrintLayout(*layout), R"("|")");
    EXPECT_EQ(documenttest::PrintRuns(*text), runs);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

TEST(TextEditingUndoTest, ASavedObjectComesBackAtTheCaret) {
    auto layout = BuildStyledLayout(R"("a|b")");
    Text* text = CaretText(*layout);
    ProbeOperation op(kTypeDeleteOperation);
    const ProbeObject saved(3);
    op.SetObject(&saved, 1);
    text->UndoOperation(&op);
    EXPECT_EQ(PrintLayout(*layout), R"("a|{3}b")");
    EXPECT_EQ(text->GetActiveObjectRaw(), nullptr);
    // The clone is the text's own; the operation keeps its copy.
    EXPECT_NE(text->GetExtObjAt(1), op.GetObject());
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

TEST(TextEditingUndoTest, AnObjectThatTakesKeysAtTheCaretBecomesActive) {
    auto layout = BuildStyledLayout(R"("a|")");
    Text* text = CaretText(*layout);
    text->InsertObjectPlain(std::make_unique<documenttest::EditableProbeObject>(3));
    // Position 1 is just before the object. SetCaret may leave the anchor behind, so the selection
    // is collapsed as well.
    text->SetCaret(1);
    text->CollapseSelection();
    ProbeOperation op(kChangeFormulaObjectOperation);
    const documenttest::EditableProbeObject saved(3);
    op.SetObject(&saved, 1);
    text->UndoOperation(&op);
    // There is still one object, so the saved one was not added next to the one at the caret.
    EXPECT_EQ(PrintLayout(*layout), R"("a|{3}")");
    // The active object has to be the one that now stands in the text, not the saved one.
    EXPECT_EQ(text->GetActiveObjectRaw(), text->GetExtObjAt(1));
}

}  // namespace
