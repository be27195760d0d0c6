#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/layout/LayoutInvariants.h"
#include "shell/operations/FragmentOperations.h"
#include "shell/operations/TypingOperations.h"
#include "support/DocumentPrinter.h"
#include "support/LayoutRecordBytes.h"

// Text pasted over a block of selected cells: the cells are emptied under a deletion record of
// their own and the text goes into the caret cell, whose paste record then applies again from
// its snapshot as a replayed journal applies it, with nothing held back.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::PrintLayout;
using documenttest::SaveBytes;
using Editor::FragmentInsertParams;
using Editor::Layout;

struct CellBlockPasteCase {
    const char* name;
    const char* start;      // the caret at the end of a cell, extended by Shift+Right
    const char* clipboard;  // one paragraph block: what a paste into a table cell takes
    const char* deleted;
    const char* pasted;  // with the pasted text selected
    const char* typed;   // after the caret goes to the selection's end and 'q' is typed
};

const CellBlockPasteCase kCases[] = {
    {"two cells of a row", R"("" T2x2["a|"/"b"/"c"/"d"] "")", R"("xy")",
     R"("" T2x2[""/"|"/"c"/"d"] "")", R"("" T2x2[""/"|xy^"/"c"/"d"] "")",
     R"("" T2x2[""/"xyq|"/"c"/"d"] "")"},
    {"a paragraph end pasted", R"("" T2x1["ab|"/"c"] "z")", "\"x\xC2\xB6y\"",
     R"("" T2x1[""/"|"] "z")", "\"\" T2x1[\"\"/\"|x\xC2\xB6y^\"] \"z\"",
     "\"\" T2x1[\"\"/\"x\xC2\xB6yq|\"] \"z\""},
};

class CellBlockPasteTest : public testing::TestWithParam<CellBlockPasteCase> {};

TEST_P(CellBlockPasteTest, ReplacesTheCellsWithTheTextAndUndoRedoAndReplayAgree) {
    const CellBlockPasteCase& c = GetParam();
    auto layout = BuildStyledLayout(c.start);
    layout->SetCaretElement(1);
    layout->SetAnchor(1);
    layout->MoveCaretRight(1, 0, 0);
    const auto* table = static_cast<const Editor::Table*>(layout->GetElement(1));
    ASSERT_NE(table->GetCaret(), table->GetAnchor());
    const std::vector<uint8_t> before = SaveBytes(*layout);

    // As the paste command does it: the deletion is recorded at once, the paste on the pending
    // step that finishes the insertion held back.
    auto deletion = std::make_unique<TypeDeleteOperation>();
    deletion->CaptureCursorBefore(layout.get());
    std::unique_ptr<Layout> removed = layout->MakeFragment();
    auto paste = std::make_unique<PasteOperation>();
    paste->SetFragment(layout->MakeFragment());
    paste->GetFragment()->CopyFrom(BuildStyledLayout(c.clipboard).get(), 0);
    FragmentInsertParams params;
    params.fragment = paste->GetFragment();
    params.operation = paste.get();
    params.deleteOperation = deletion.get();
    params.removedOut = removed.get();
    params.deleteBlockSelection = 1;
    ASSERT_EQ(layout->InsertFragment(params), 0);
    EXPECT_EQ(PrintLayout(*layout), c.deleted);
    deletion->SetFragment(std::move(removed));
    deletion->CaptureCursorAfter(layout.get());
    paste->CaptureCursorBefore(layout.get());
    std::unique_ptr<EditorOperation> handedBack;
    layout->InsertKeptFragment(&handedBack);
    ASSERT_EQ(handedBack.get(), paste.get());
    (void)handedBack.release();
    paste->CaptureCursorAfter(layout.get());
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    EXPECT_EQ(PrintLayout(*layout), c.pasted);
    const std::vector<uint8_t> after = SaveBytes(*layout);

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(layout->UndoOperation(paste.get()), 1);
        ASSERT_EQ(layout->UndoOperation(deletion.get()), 1);
        EXPECT_FALSE(layout->HasKeptFragment());
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
        EXPECT_TRUE(SaveBytes(*layout) == before) << round << ": " << PrintLayout(*layout);
        // Redone without a pending step in between, as a replayed journal applies its records.
        ASSERT_EQ(layout->DoOperation(deletion.get()), 1);
        ASSERT_EQ(layout->DoOperation(paste.get()), 1);
        EXPECT_FALSE(layout->HasKeptFragment());
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
        EXPECT_TRUE(SaveBytes(*layout) == after) << round << ": " << PrintLayout(*layout);
    }

    // Typing goes on after the pasted text and replaces nothing.
    layout->MoveCaretToSelectionEnd();
    layout->CollapseSelection();
    layout->TypeChar(u'q', 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(PrintLayout(*layout), c.typed);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

// Cells of another size have no place over the selected block, nor inside one of its cells.
TEST(CellBlockPasteTest, CellsOfAnotherSizePasteNothing) {
    auto layout = BuildStyledLayout(R"("" T2x2["a|"/"b"/"c"/"d"] "")");
    layout->SetCaretElement(1);
    layout->SetAnchor(1);
    layout->MoveCaretRight(1, 0, 0);
    auto clipboard = BuildStyledLayout(R"("" T3x1["x"/"y"/"z"] "")");
    FragmentInsertParams params;
    params.fragment = clipboard.get();
    if (!layout->InsertFragment(params)) layout->InsertKeptFragment(nullptr);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    EXPECT_EQ(PrintLayout(*layout), R"("" T2x2[""/"|"/"c"/"d"] "")");
}

INSTANTIATE_TEST_SUITE_P(Cases, CellBlockPasteTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CellBlockPasteCase>& info) {
                             return documenttest::CaseName(info.param.name);
                         });

}  // namespace
