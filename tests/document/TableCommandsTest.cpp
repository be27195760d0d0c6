#include <gtest/gtest.h>

#include <string>

#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "document/flow/Table.h"
#include "document/flow/EditorOperation.h"
#include "document/flow/Text.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "support/DocumentPrinter.h"

// Table commands run through the document from a caret inside a cell: the structure commands
// come back to the table while the caret cell's paragraph is still running, and may remove that
// very cell.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::PrintLayout;
using Editor::Layout;
using Editor::Table;

Table* TableOf(Layout& layout) {
    return static_cast<Table*>(layout.GetElement(1));
}

struct CommandStep {
    int code;
    const char* after;
};

TEST(TableCommandsTest, CommandsFromTheCaretCell) {
    auto layout = BuildStyledLayout(R"("" T2x2["a|"/"b"/"c"/"d"] "")");
    layout->SetCaretElement(1);
    layout->SetAnchor(1);
    // The caret stays on its cell through insertions; a removal reached from the caret cell
    // removes that cell while it is still running, and the caret lands on the cell that
    // takes its place.
    const CommandStep steps[] = {
        {0, R"("" T3x2["a|"/"b"/""/"c"/"d"/""] "")"},
        {1, R"("" T3x3["a|"/"b"/""/"c"/"d"/""/""/""/""] "")"},
        {2, R"("" T4x3[""/"a|"/"b"/""/""/"c"/"d"/""/""/""/""/""] "")"},
        {3, R"("" T4x4[""/""/""/""/""/"a|"/"b"/""/""/"c"/"d"/""/""/""/""/""] "")"},
        {4, R"("" T3x4[""/""/""/""/"|b"/""/""/"d"/""/""/""/""] "")"},
        {5, R"("" T3x3[""/""/""/""/"|d"/""/""/""/""] "")"},
        {5, R"("" T3x2[""/""/""/""/"|"/""] "")"},
        {4, R"("" T2x2[""/""/""/"|"] "")"},
    };
    for (const CommandStep& step : steps) {
        layout->RunTableCommand(step.code, nullptr);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << step.code;
        EXPECT_EQ(PrintLayout(*layout), step.after) << step.code;
        Table* table = TableOf(*layout);
        EXPECT_EQ(table->GetRowHeights().size(), static_cast<size_t>(table->GetRowCount()));
        EXPECT_EQ(table->GetColumnWidths().size(), static_cast<size_t>(table->GetColumnCount()));
    }
    // Alignment commands change the caret cell's paragraph.
    layout->RunTableCommand(7, nullptr);
    EXPECT_EQ(documenttest::PrintParagraphs(*static_cast<Editor::Text*>(
                  TableOf(*layout)->GetCellAt(3)->GetElement(0))),
              "C");
    // The last row and the last column stay.
    layout->RunTableCommand(5, nullptr);
    layout->RunTableCommand(4, nullptr);
    EXPECT_EQ(PrintLayout(*layout), R"("" T1x1["|"] "")");
    layout->RunTableCommand(5, nullptr);
    layout->RunTableCommand(4, nullptr);
    EXPECT_EQ(PrintLayout(*layout), R"("" T1x1["|"] "")");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

// A row appended to a laid-out table lays out the new cells alone, as a reader filling a table
// row by row appends them: the table then draws as the same table laid out whole.
TEST(TableCommandsTest, AnAppendedRowDrawsAsTheTableLaidOutWhole) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    const auto drawn = [](bool layOutWhole) {
        auto layout = BuildStyledLayout(
            R"("x" T2x2["a few words that wrap"/"b"/"c"/"a cell of several words|"] "y")");
        layout->SetWidth(1200, 1);
        RecordingDeviceContext dc;
        layout->RecalcAllWithObjects(&dc, 0, 0, 0);
        layout->SetCaretElement(1);
        layout->SetAnchor(1);
        layout->RunTableCommand(Editor::kAppendRowCommand, nullptr);
        layout->RunTableCommand(Editor::kAppendRowCommand, nullptr);
        if (layOutWhole) layout->Invalidate(1);
        layout->RecalcAllWithObjects(&dc, 0, 0, 0);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
        dc.ClearLog();
        Editor::Layout::DrawProgress progress;
        layout->Draw(&dc, 0, 0, 1 << 20, 1 << 20, 1, 0, 0, &progress, 0, nullptr);
        return std::make_pair(PrintLayout(*layout), dc.Log());
    };
    const auto appended = drawn(false);
    EXPECT_EQ(appended.first, R"("x" T2x4["a few words that wrap"/"b"/"c"/"a cell of several words|"/""/""/""/""] "y")");
    EXPECT_EQ(appended, drawn(true));
}

TEST(TableCommandsTest, CellBlocksTypedIntoCopiedAndPasted) {
    auto layout = BuildStyledLayout(R"("" T2x2["a|"/"b"/"c"/"d"] "")");
    layout->SetCaretElement(1);
    layout->SetAnchor(1);
    layout->TypeChar(u'x', 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(PrintLayout(*layout), R"("" T2x2["ax|"/"b"/"c"/"d"] "")");

    // The first row selected as a cell block (Shift+Right out of the first cell), copied, then
    // pasted over the second row: the selected cells are emptied first and the paste waits for
    // the next step, as every paste over a selection does.
    Table* table = TableOf(*layout);
    layout->MoveCaretRight(1, 0, 0);
    ASSERT_EQ(table->GetAnchor(), 0);
    ASSERT_EQ(table->GetCaret(), 1);
    auto copy = layout->MakeFragment();
    layout->CopySelection(copy.get(), 0);
    EXPECT_EQ(PrintLayout(*copy), R"("|" T2x1["ax"/"b"] "")");
    table->SetCaret(2);
    table->CollapseSelection();
    table->GetCellAt(2)->SetCaretToEnd();
    layout->MoveCaretRight(1, 0, 0);
    ASSERT_EQ(table->GetAnchor(), 2);
    ASSERT_EQ(table->GetCaret(), 3);
    Editor::FragmentInsertParams paste;
    paste.fragment = copy.get();
    EXPECT_EQ(layout->InsertFragment(paste), 0);
    EXPECT_EQ(PrintLayout(*layout), R"("" T2x2["ax"/"b"/""/"|"] "")");
    std::unique_ptr<EditorOperation> operation;
    EXPECT_EQ(layout->InsertKeptFragment(&operation), 1);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    EXPECT_EQ(PrintLayout(*layout), R"("" T2x2["ax"/"b"/"ax"/"|b"] "")");

    // Deleting a block empties its cells, keeps the grid and hands the cells out.
    table->SetCaret(0);
    table->CollapseSelection();
    table->GetCellAt(0)->SetCaretToEnd();
    layout->MoveCaretRight(1, 0, 0);
    ASSERT_EQ(table->GetAnchor(), 0);
    ASSERT_EQ(table->GetCaret(), 1);
    auto removed = layout->MakeFragment();
    layout->Delete(nullptr, removed.get());
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    EXPECT_EQ(PrintLayout(*layout), R"("" T2x2[""/"|"/"ax"/"b"] "")");
    EXPECT_EQ(PrintLayout(*removed), R"("|" T2x1["ax"/"b"] "")");
}

}  // namespace
