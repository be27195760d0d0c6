#include <gtest/gtest.h>

#include "document/CursorTree.h"
#include "document/FormulaObject.h"
#include "document/Layout.h"
#include "document/Table.h"
#include "document/Text.h"
#include "formula/MESequence.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/KeyScript.h"

namespace {

using documenttest::BuildLayout;
using documenttest::PrintLayout;
using Editor::CursorTree;

std::string Kinds(const CursorTree& tree) {
    std::string kinds;
    for (const auto& r : tree.Records()) kinds += r.kind ? static_cast<char>(r.kind) : '.';
    return kinds;
}

TEST(CursorTreeCaptureTest, ASelectionOverBlocksCapturesEachBlockThenTheLayout) {
    auto layout = BuildLayout(R"("a^b" T2x1 "c|d")");
    CursorTree tree;
    tree.CaptureLayout(layout.get());
    // Each paragraph: no active object ('0') and its own caret; the table: its cell layout, then
    // its own caret; last the layout's caret and anchor block.
    EXPECT_EQ(Kinds(tree), "0.0...0..");
    EXPECT_EQ(tree.Records().back(), (CursorTree::BothCursor{2, 0, 0}));

    // The same snapshot does not fit a document of two blocks: nothing changes.
    auto shorter = BuildLayout(R"("x|y")");
    const std::string before = PrintLayout(*shorter);
    CursorTree copy = tree;
    EXPECT_FALSE(copy.RestoreLayout(shorter.get()));
    EXPECT_EQ(PrintLayout(*shorter), before);

    // Into the document it came from, after the caret moved, it puts everything back.
    const std::string captured = PrintLayout(*layout);
    layout->MoveToEnd(0);
    layout->GetElement(0)->SetCaret(0);
    ASSERT_NE(PrintLayout(*layout), captured);
    EXPECT_TRUE(tree.RestoreLayout(layout.get()));
    EXPECT_EQ(PrintLayout(*layout), captured);
}

TEST(CursorTreeCaptureTest, AFailingInnerRecordChangesNothing) {
    auto layout = BuildLayout(R"("abcd|")");
    CursorTree tree;
    tree.CaptureLayout(layout.get());
    // The paragraph shrank: its record names a position past its end.
    auto shorter = BuildLayout(R"("a|")");
    EXPECT_FALSE(tree.RestoreLayout(shorter.get()));
    EXPECT_EQ(PrintLayout(*shorter), R"("a|")");

    // Hand-made records naming -1 or a block past the end are refused too.
    for (int index : {-1, 1}) {
        CursorTree crafted;
        crafted.PushFlag(false);
        crafted.Push(0, 0, 0);
        crafted.Push(index, 0, 0);
        EXPECT_FALSE(crafted.RestoreLayout(layout.get())) << index;
    }
}

TEST(CursorTreeCaptureTest, FormulaElementsRecordTheirCaretsDownToTheInnermostRow) {
    // a + the fraction b over c, the caret after c in the denominator.
    std::unique_ptr<MESequence> root = formulatest::Built("a<I:1>b<D>c");
    const std::string captured = formulatest::CaretPath(*root);
    CursorTree tree;
    tree.CaptureSequence(root.get());
    // The symbols and rows of the numerator and denominator, the fraction, the root row.
    EXPECT_EQ(Kinds(tree), "ssSsSFS");
    EXPECT_EQ(tree.Records()[5].selection, -1);

    root->CaretToStart();
    ASSERT_NE(formulatest::CaretPath(*root), captured);
    CursorTree copy = tree;
    EXPECT_TRUE(copy.RestoreSequence(root.get()));
    EXPECT_EQ(formulatest::CaretPath(*root), captured);

    // Restored into another tree shape, the kinds do not match: refused, nothing changed.
    std::unique_ptr<MESequence> other = formulatest::Built("ab");
    const std::string otherPath = formulatest::CaretPath(*other);
    CursorTree again = tree;
    EXPECT_FALSE(again.RestoreSequence(other.get()));
    EXPECT_EQ(formulatest::CaretPath(*other), otherPath);
}

TEST(CursorTreeCaptureTest, AnElementCaretOutOfRangeIsRefused) {
    std::unique_ptr<MESequence> root = formulatest::Built("<I:1>b");
    CursorTree tree;
    tree.CaptureSequence(root.get());
    // The fraction's record ('F') with a part number it does not have.
    std::vector<CursorTree::BothCursor> records = tree.Records();
    CursorTree crafted;
    for (auto record : records) {
        if (record.kind == 'F') record.caret = 3;
        crafted.Push(record.caret, record.selection, record.kind);
    }
    const std::string path = formulatest::CaretPath(*root);
    EXPECT_FALSE(crafted.RestoreSequence(root.get()));
    EXPECT_EQ(formulatest::CaretPath(*root), path);
}

TEST(CursorTreeCaptureTest, SeriesTablesRecordNothingAndTheRowStillRestores) {
    std::unique_ptr<MESequence> root = formulatest::Built("x<I:13:0:0:3>");
    root->CaretToEnd();
    const std::string captured = formulatest::CaretPath(*root);
    CursorTree tree;
    tree.CaptureSequence(root.get());
    EXPECT_EQ(Kinds(tree), "sS");
    root->CaretToStart();
    EXPECT_TRUE(tree.RestoreSequence(root.get()));
    EXPECT_EQ(formulatest::CaretPath(*root), captured);
}

}  // namespace

namespace {

TEST(CursorTreeCaptureTest, AnActiveFormulaIsFollowedDownToTheRowWithTheCaret) {
    auto layout = documenttest::BuildLayout(R"("")");
    auto* text = static_cast<Editor::Text*>(layout->GetElement(0));
    text->AppendSymbol(Editor::kObjectPlaceholder, 0);
    text->GetStyle(0)->length = 1;
    // The fraction a over b, the caret after b in the denominator.
    text->SetFirstObject(documenttest::TypedFormula("<I:1>a<D>b"));
    text->SetActiveObject(text->GetFirstObject());
    CursorTree tree;
    tree.CaptureLayout(layout.get());
    EXPECT_EQ(Kinds(tree), "sSsSFS1..");
    auto* formula = static_cast<Editor::FormulaObject*>(text->GetFirstObject());
    const std::string captured = formulatest::CaretPath(*formula->GetRootRow());

    formula->CaretToStart();
    text->ClearActiveObject();
    EXPECT_TRUE(tree.RestoreLayout(layout.get()));
    EXPECT_EQ(text->GetActiveObjectRaw(), formula);
    EXPECT_EQ(formulatest::CaretPath(*formula->GetRootRow()), captured);
}

}  // namespace
