#include <gtest/gtest.h>

#include "document/flow/CursorTree.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "formula/row/MESequence.h"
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

// The layout's one paragraph, which holds a formula typed with these keys and nothing else.
Editor::Text* FormulaAlone(Editor::Layout& layout, const char* keys) {
    auto* text = static_cast<Editor::Text*>(layout.GetElement(0));
    text->AppendSymbol(Editor::kObjectPlaceholder, 0);
    text->GetStyle(0)->length = 1;
    text->SetFirstObject(documenttest::TypedFormula(keys));
    return text;
}

TEST(CursorTreeCaptureTest, AnActiveFormulaIsFollowedDownToTheRowWithTheCaret) {
    auto layout = documenttest::BuildLayout(R"("")");
    // The fraction a over b, the caret after b in the denominator.
    Editor::Text* text = FormulaAlone(*layout, "<I:1>a<D>b");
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

TEST(CursorTreeCaptureTest, ASelectionRestoredLeavesNoObjectActive) {
    auto layout = documenttest::BuildLayout(R"("")");
    Editor::Text* text = FormulaAlone(*layout, "a");
    // The formula selected from outside.
    text->SetCaret(0);
    text->SetAnchor(1);
    CursorTree tree;
    tree.CaptureLayout(layout.get());

    // Left active by an earlier step, with the caret inside it.
    text->SetAnchor(0);
    text->SetActiveObject(text->GetFirstObject());
    EXPECT_TRUE(tree.RestoreLayout(layout.get()));
    EXPECT_EQ(text->GetActiveObjectRaw(), nullptr);
    // So the selection goes, not a key inside the formula.
    layout->Delete(nullptr, nullptr);
    EXPECT_EQ(text->GetSymbolCount(), 0);
}

}  // namespace

namespace {

struct ElementCase {
    const char* name;
    const char* keys;
    // The records' kinds from the head.
    const char* kinds;
};

// Every element kind with a record, the caret somewhere inside it.
const ElementCase kElementCases[] = {
    {"fraction", "<I:1>a<D>b", "sSsSFS"},
    {"power", "x<I:3>2", "ssSPS"},
    {"index", "x<I:4>i", "ssSIS"},
    {"power and index", "x<I:5>a<D>b", "ssSsSpS"},
    {"root", "<I:6>a", "sSrS"},
    {"n-th root", "<I:7>a", "sSSRS"},
    {"brackets", "<I:8>a", "sSBS"},
    {"absolute value", "<I:9>a", "sSAS"},
    {"system", "<I:10>1<D>2", "sSsSES"},
    {"system with a bracket", "<I:11>a<D>b", "sSsSES"},
    {"matrix", "<I:12:0:2:2>1<R>2<R>3", "sSsSsSSMS"},
    {"logarithm", "a<I:16>2", "sSPSsSBLS"},
    {"special logarithm", "<I:17>x", "SPsSBlS"},
    {"trigonometric function", "<I:19>x", "SPsSTS"},
    {"user function", "<I:31>f<R>", "sSDS"},
    {"limit", "<I:32>y", "sssSsSmS"},
    {"sum with both limits", "<I:33:8F>k", "sssSsSsSuS"},
    {"union", "<I:34:F>x", "SSsSUS"},
    {"integral", "<I:35:87>x", "sSsSsSiS"},
    {"vector", "x<I:36:3>ab", "sssSvS"},
    {"arrow with two rows", "<I:37:22>a<R>b", "sSsSaS"},
    {"arrow with one row", "<I:37:2>a", "sSaS"},
    {"stacked rows", "<I:38:3>c<U>a<D><D>b", "sSsSsSdS"},
    {"selection in a row", "abc<S-L><S-L>", "sssS"},
};

TEST(CursorTreeCaptureTest, EveryElementKindRestoresItsCaretPath) {
    for (const ElementCase& c : kElementCases) {
        std::unique_ptr<MESequence> root = formulatest::Built(c.keys);
        const std::string captured = formulatest::PrintElement(*root);
        CursorTree tree;
        tree.CaptureSequence(root.get());
        EXPECT_EQ(Kinds(tree), c.kinds) << c.name << " " << captured;

        root->CaretToStart();
        ASSERT_NE(formulatest::PrintElement(*root), captured) << c.name;
        EXPECT_TRUE(tree.RestoreSequence(root.get())) << c.name;
        EXPECT_EQ(formulatest::PrintElement(*root), captured) << c.name;
        // Each level took exactly what its capture gave.
        EXPECT_TRUE(tree.IsEmpty()) << c.name;
    }
}

// Each record in turn names a caret the element does not have: the restore is refused and the
// tree keeps its carets.
TEST(CursorTreeCaptureTest, EveryElementCaretIsRangeChecked) {
    for (const ElementCase& c : kElementCases) {
        std::unique_ptr<MESequence> root = formulatest::Built(c.keys);
        CursorTree tree;
        tree.CaptureSequence(root.get());
        root->CaretToStart();
        const std::string before = formulatest::PrintElement(*root);
        for (size_t bad = 0; bad < tree.Records().size(); ++bad) {
            for (int caret : {99, -2}) {
                CursorTree crafted;
                for (size_t i = 0; i < tree.Records().size(); ++i) {
                    const CursorTree::BothCursor& r = tree.Records()[i];
                    crafted.Push(i == bad ? caret : r.caret, r.selection, r.kind);
                }
                EXPECT_FALSE(crafted.RestoreSequence(root.get())) << c.name << " " << bad;
                EXPECT_EQ(formulatest::PrintElement(*root), before) << c.name << " " << bad;
            }
        }
    }
}

// A formula in a paragraph in the first cell of a table between two paragraphs.
std::unique_ptr<Editor::Layout> TableWithFormula(const char* keys) {
    auto layout = BuildLayout(R"("ab" T2x1[""/"y"] "c")");
    auto* table = static_cast<Editor::Table*>(layout->GetElement(1));
    auto* text = static_cast<Editor::Text*>(table->GetCellAt(0)->GetElement(0));
    text->AppendSymbol(Editor::kObjectPlaceholder, 0);
    text->GetStyle(0)->length = 1;
    text->SetFirstObject(documenttest::TypedFormula(keys));
    text->SyncParagraphs();
    text->SetActiveObject(text->GetFirstObject());
    layout->SetCaretElement(1);
    layout->SetAnchor(1);
    return layout;
}

std::string Carets(Editor::Layout& layout) {
    auto* table = static_cast<Editor::Table*>(layout.GetElement(1));
    auto* text = static_cast<Editor::Text*>(table->GetCellAt(0)->GetElement(0));
    auto* formula = static_cast<Editor::FormulaObject*>(text->GetFirstObject());
    return PrintLayout(layout) + (text->GetActiveObjectRaw() ? " active " : " inactive ") +
           formulatest::PrintElement(*formula->GetRootRow());
}

TEST(CursorTreeCaptureTest, ASnapshotReachesAFormulaInATableCell) {
    auto layout = TableWithFormula("x<I:1>a<D>b");
    const std::string captured = Carets(*layout);
    CursorTree tree;
    tree.CaptureLayout(layout.get());
    // The formula's records, the flag, the paragraph, the cell layout, the table, the layout.
    EXPECT_EQ(Kinds(tree), "ssSsSFS1....");

    // Caret and selection elsewhere, the formula inactive with its caret at the start.
    layout->SelectAll();
    auto* table = static_cast<Editor::Table*>(layout->GetElement(1));
    auto* text = static_cast<Editor::Text*>(table->GetCellAt(0)->GetElement(0));
    static_cast<Editor::FormulaObject*>(text->GetFirstObject())->CaretToStart();
    text->ClearActiveObject();
    ASSERT_NE(Carets(*layout), captured);
    CursorTree copy = tree;
    EXPECT_TRUE(copy.RestoreLayout(layout.get()));
    EXPECT_EQ(Carets(*layout), captured);

    // The same snapshot does not fit when the cell's formula is gone or has another shape:
    // refused, nothing changed.
    for (const char* keys : {"", "x<I:3>2"}) {
        auto other = keys[0] ? TableWithFormula(keys) : BuildLayout(R"("ab" T2x1[""/"y"] "c")");
        other->MoveToEnd(0);
        const std::string before = PrintLayout(*other);
        CursorTree again = tree;
        EXPECT_FALSE(again.RestoreLayout(other.get())) << keys;
        EXPECT_EQ(PrintLayout(*other), before) << keys;
    }
}

}  // namespace
