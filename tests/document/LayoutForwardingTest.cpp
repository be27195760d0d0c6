/*
 * Checks how a layout passes calls on to its blocks and how its caret moves between them. Probe
 * blocks write each call they log as "Name@block" into a shared list, so a test can compare which
 * blocks were reached and in what order. The layout's caret and anchor block indexes choose the
 * targets: the caret block alone, the range between the two, or the whole layout. Later tests move
 * the caret over block edges around a probe table, and the last one follows a flag from a block
 * inside a table cell up to the root.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeBlocks.h"

namespace {

using documenttest::CallLog;
using documenttest::ProbeTable;
using documenttest::ProbeText;

// [t0, T1, t2, T3, t4], each block logging what it is asked.
class ForwardingTest : public testing::Test {
protected:
    void SetUp() override {
        // Starts from no blocks at all, so that the block made in step i gets index i.
        layout_.Clear();
        for (int i = 0; i < 5; ++i) {
            // Odd indexes are tables with a capital T, even ones are texts. The vectors count each
            // kind separately: texts_[1] is t2 and tables_[1] is T3.
            const std::string name = (i % 2 ? "T" : "t") + std::to_string(i);
            if (i % 2) {
                auto table = std::make_unique<ProbeTable>(&layout_, name, &log_);
                // The layout takes ownership below; the vectors keep plain pointers, usable only
                // while the layout holds the blocks.
                tables_.push_back(table.get());
                layout_.PushElement(std::move(table));
            } else {
                auto text = std::make_unique<ProbeText>(&layout_, name, &log_);
                texts_.push_back(text.get());
                layout_.PushElement(std::move(text));
            }
        }
    }

    // Sets only the block indexes and leaves the positions inside the blocks alone. The caret may
    // stand before or after the anchor.
    void Select(int caret, int anchor) {
        layout_.SetCaretElement(caret);
        layout_.SetAnchor(anchor);
    }

    Editor::Layout layout_{nullptr, nullptr, 0, 0};
    CallLog log_;
    std::vector<ProbeText*> texts_;
    std::vector<ProbeTable*> tables_;
};

// The anchor is put in another block each time, so a call sent to the whole selection would add
// entries to the log.
TEST_F(ForwardingTest, CaretBlockCallsReachOnlyTheCaretBlock) {
    Select(3, 1);
    layout_.TypeChar(u'x', 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(log_, CallLog{"TypeChar@T3"});
    log_.clear();
    Select(2, 0);
    int handled = 1;
    layout_.NewParagraph(&handled, 0, nullptr);
    EXPECT_TRUE(layout_.IsTableCommandEnabled(4));
    EXPECT_EQ(log_, (CallLog{"NewParagraph@t2", "IsTableCommandEnabled@t2"}));
}

TEST_F(ForwardingTest, SelectionCallsReachTheSelectedBlocksInOrder) {
    Select(3, 1);  // caret after the anchor
    layout_.SetFont(nullptr);
    EXPECT_EQ(log_, (CallLog{"SetFont@T1", "SetFont@t2", "SetFont@T3"}));
    log_.clear();
    // The calls still run from t0 to t2: document order counts, not the direction of the
    // selection.
    Select(0, 2);  // caret before the anchor
    COLORREF color = 0;
    layout_.SetCharFormat(nullptr, &color, -1, 1, 1, nullptr);
    layout_.SetParagraphFormat(1.0f, -1, -1, nullptr);
    // A block between the ends is wholly selected first.
    EXPECT_EQ(log_, (CallLog{"SelectAll@T1", "SetCharFormat@t0", "SetCharFormat@T1",
                             "SetCharFormat@t2", "SelectAll@T1", "SetParagraphFormat@t0",
                             "SetParagraphFormat@T1", "SetParagraphFormat@t2"}));
}

// A bit stays set only if all selected blocks have it: 0x0F0F and 0x00FF leave 0x000F, and 0x8F01
// then leaves 0x0001.
TEST_F(ForwardingTest, CharFormatMaskIsCommonToTheSelectedBlocks) {
    texts_[0]->mask = 0x0F0F;
    tables_[0]->mask = 0x00FF;
    texts_[1]->mask = 0x8F01;
    Select(2, 0);
    // Starts with all bits set, so the cleared bits in the result must come from the call.
    int mask = -1;
    layout_.GetCharFormat(nullptr, nullptr, &mask, 1, 1);
    EXPECT_EQ(mask, 0x0001);
}

TEST_F(ForwardingTest, WholeLayoutCallsReachEveryBlock) {
    layout_.SetDefaultAlignment(1);
    // One entry per block, texts and tables alike.
    EXPECT_EQ(log_.size(), 5u);

    tables_[0]->symbols = 7;
    tables_[1]->objects = 2;
    texts_[1]->contentWidth = 90;
    tables_[1]->contentWidth = 40;
    // The hashes are added: 5 + 6 = 11. The width above is the largest one, 90, and not the sum of
    // 130.
    texts_[0]->hash = 5;
    tables_[0]->hash = 6;
    EXPECT_EQ(layout_.GetSymbolCount(), 7);
    EXPECT_EQ(layout_.GetObjectCount(), 2);
    EXPECT_EQ(layout_.GetContentWidth(), 90);
    EXPECT_EQ(layout_.ComputeHash(), 11);

    // One block with a separator is enough for the layout to contain one.
    EXPECT_FALSE(layout_.ContainsSeparator());
    tables_[1]->separator = true;
    EXPECT_TRUE(layout_.ContainsSeparator());

    // Every table is asked, even after one answered yes.
    log_.clear();
    tables_[0]->fits = true;
    EXPECT_TRUE(layout_.AutoFitTables(1));
    EXPECT_EQ(log_, (CallLog{"AutoFitTable@T1", "AutoFitTable@T3"}));
}

TEST_F(ForwardingTest, TableCommandsReachTheSelectedBlocks) {
    // Caret and anchor in the same block select just that block.
    Select(1, 1);
    layout_.RunTableCommand(2, nullptr);
    EXPECT_EQ(log_, CallLog{"RunTableCommand@T1"});
    EXPECT_FALSE(layout_.AreTableListsValid());

    // A cell layout passes structure commands to its table; a root layout does nothing.
    log_.clear();
    // The command number is part of the logged name. The single entry comes from the cell; the
    // call on the root adds none.
    tables_[0]->GetCellAt(0)->EditStructure(5);
    layout_.EditStructure(5);
    EXPECT_EQ(log_, CallLog{"EditStructure5@T1"});
}

TEST_F(ForwardingTest, SelectionAcrossBlocks) {
    // The caret stands before the anchor, so moving it to the selection end swaps the two indexes
    // and keeps the same range.
    Select(1, 3);
    EXPECT_TRUE(layout_.HasSelection(0));
    EXPECT_FALSE(layout_.IsCaretAtSelectionEnd());
    layout_.MoveCaretToSelectionEnd();
    EXPECT_EQ(layout_.GetCaretElement(), 3);
    EXPECT_EQ(layout_.GetAnchorElement(), 1);

    log_.clear();
    // The anchor joins the caret in block 3, and both tables that were selected are told to
    // collapse.
    layout_.CollapseSelection();
    EXPECT_EQ(layout_.GetAnchorElement(), 3);
    EXPECT_EQ(log_, (CallLog{"CollapseSelection@T1", "CollapseSelection@T3"}));

    log_.clear();
    // The caret goes to the first block and the anchor to the last, so the caret is at the start
    // of the full selection.
    layout_.SelectAll();
    EXPECT_EQ(layout_.GetCaretElement(), 0);
    EXPECT_EQ(layout_.GetAnchorElement(), 4);
    EXPECT_EQ(log_, (CallLog{"SelectAll@T1", "SelectAll@T3"}));
}

// Caret moves that reach a block's edge cross into the neighbour.
TEST(CaretAcrossBlocksTest, LeftAndRightCrossBlocks) {
    // The bar in a spec marks the caret: it starts in block 0 behind "ab", with the table as block
    // 1 and the second text as block 2. The moves return 0 when the caret moved and another value
    // when there was nowhere to go.
    Editor::Layout layout(nullptr, nullptr, 0, 0);
    CallLog log;
    documenttest::FillAroundProbeTable(layout, R"("ab|")", R"("cd")", &log);
    // At the end of the first block, Right enters the table at its start.
    EXPECT_EQ(layout.MoveCaretRight(0, 0, 0), 0);
    EXPECT_EQ(layout.GetCaretElement(), 1);
    EXPECT_EQ(layout.GetAnchorElement(), 1);
    EXPECT_EQ(log.front(), "MoveToStart@T");

    // From the table's edge, Left goes to the end of the block before it.
    log.clear();
    EXPECT_EQ(layout.MoveCaretLeft(0, 0), 0);
    EXPECT_EQ(log.front(), "MoveCaretLeft@T");
    EXPECT_EQ(layout.GetCaretElement(), 0);
    // The caret lands behind "ab", at position 2, and not at the start of the block.
    EXPECT_EQ(layout.GetElement(0)->GetCaret(), 2);

    // Nothing lies before the first block.
    layout.GetElement(0)->SetCaret(0);
    // The anchor moves along with the caret, so that Left has no selection to deal with and can
    // only try to leave the block.
    layout.GetElement(0)->SetAnchor(0);
    EXPECT_NE(layout.MoveCaretLeft(0, 0), 0);
    EXPECT_EQ(layout.GetCaretElement(), 0);
    EXPECT_EQ(layout.GetElement(0)->GetCaret(), 0);
}

TEST(CaretAcrossBlocksTest, ExtendingKeepsTheAnchorBlock) {
    Editor::Layout layout(nullptr, nullptr, 0, 0);
    CallLog log;
    documenttest::FillAroundProbeTable(layout, R"("ab|")", R"("")", &log);
    // The first argument asks to extend: the caret enters the table while the anchor stays in
    // block 0, which makes a selection across blocks.
    EXPECT_EQ(layout.MoveCaretRight(1, 0, 0), 0);
    EXPECT_EQ(layout.GetCaretElement(), 1);
    EXPECT_EQ(layout.GetAnchorElement(), 0);
    EXPECT_TRUE(layout.HasSelection(0));
    // Without extend, crossing collapses the selection onto the new caret block.
    EXPECT_EQ(layout.MoveCaretLeft(0, 0), 0);
    EXPECT_EQ(layout.GetCaretElement(), 0);
    EXPECT_EQ(layout.GetAnchorElement(), 0);
}

TEST(CaretAcrossBlocksTest, RightToLeftEntersATableAtItsFirstRowsLastCell) {
    // The third constructor argument makes this layout right to left.
    Editor::Layout layout(nullptr, nullptr, 1, 0);
    CallLog log;
    documenttest::FillAroundProbeTable(layout, R"("ab|")", R"("")", &log, 3, 2);
    // Left moves forward in right-to-left text: from the end of the paragraph into the table.
    EXPECT_EQ(layout.MoveCaretLeft(0, 0), 0);
    EXPECT_EQ(layout.GetCaretElement(), 1);
    // The table has 3 columns and 2 rows, and its caret is a cell index: cells 0 to 2 form the
    // first row and 3 to 5 the second. The first row's last cell is 2 and the last row's first
    // cell is 3.
    EXPECT_EQ(layout.GetElement(1)->GetCaret(), 2);

    // Right moves backward: from the start of the last paragraph into the last row's first cell.
    layout.SetCaretElement(2);
    layout.SetAnchor(2);
    EXPECT_EQ(layout.MoveCaretRight(0, 0, 0), 0);
    EXPECT_EQ(layout.GetCaretElement(), 1);
    EXPECT_EQ(layout.GetElement(1)->GetCaret(), 3);
}

// The probe table reports its edge until atEdge is cleared, so each vertical move leaves it at
// once.
TEST(CaretAcrossBlocksTest, UpAndDownCrossAtTheBlockEdge) {
    Editor::Layout layout(nullptr, nullptr, 0, 0);
    CallLog log;
    layout.Clear();
    layout.PushElement(std::make_unique<ProbeText>(&layout, "t0", &log));
    auto probe = std::make_unique<ProbeTable>(&layout, "T1", &log);
    ProbeTable* table = probe.get();
    layout.PushElement(std::move(probe));
    layout.PushElement(std::make_unique<ProbeText>(&layout, "t2", &log));
    layout.SetCaretElement(1);
    layout.SetAnchor(1);

    EXPECT_EQ(layout.MoveCaretDown(nullptr, 0), 0);
    EXPECT_EQ(layout.GetCaretElement(), 2);
    EXPECT_EQ(layout.MoveCaretDown(nullptr, 0), 1);  // no block below
    EXPECT_EQ(layout.GetCaretElement(), 2);
    EXPECT_EQ(layout.MoveCaretUp(nullptr, 0), 0);
    EXPECT_EQ(layout.GetCaretElement(), 1);
    // The log was not cleared between the moves, so the entry is searched for and not expected at
    // the front. Coming from below, the caret enters the table at its end.
    EXPECT_NE(std::find(log.begin(), log.end(), "MoveToEnd@T1"), log.end());

    // Inside the table the move stays there.
    table->atEdge = 0;
    EXPECT_EQ(layout.MoveCaretUp(nullptr, 0), 0);
    EXPECT_EQ(layout.GetCaretElement(), 1);
}

TEST(CaretAcrossBlocksTest, StepsAndCompare) {
    Editor::Layout layout(nullptr, nullptr, 0, 0);
    Editor::Layout other(nullptr, nullptr, 0, 0);
    CallLog log;
    documenttest::FillAroundProbeTable(layout, R"("ab")", R"("c|d")", &log);
    documenttest::FillAroundProbeTable(other, R"("a|b")", R"("cd")", &log);
    // The block index decides first: block 2 comes after block 0, whatever the positions inside.
    // With both carets in block 2 at position 1 the result is 0.
    EXPECT_EQ(layout.CompareCaret(&other), 1);
    EXPECT_EQ(other.CompareCaret(&layout), -1);
    other.SetCaretElement(2);
    other.GetElement(2)->SetCaret(1);
    EXPECT_EQ(layout.CompareCaret(&other), 0);

    layout.StepToPreviousElement();
    EXPECT_EQ(layout.GetCaretElement(), 1);
    layout.StepToPreviousElement();
    EXPECT_EQ(layout.GetCaretElement(), 0);
    // Stepping back enters the text at its end, behind "ab".
    EXPECT_EQ(layout.GetElement(0)->GetCaret(), 2);
    layout.StepToPreviousElement();  // nothing before
    EXPECT_EQ(layout.GetCaretElement(), 0);

    // Takes the anchor along, unlike SetCaretToStart below.
    layout.SetCaretToEnd();
    EXPECT_EQ(layout.GetCaretElement(), 2);
    EXPECT_EQ(layout.GetAnchorElement(), 2);
    layout.SetAnchor(0);
    layout.SetCaretToStart();  // the anchor stays: the selection grows to the start
    EXPECT_EQ(layout.GetCaretElement(), 0);
    EXPECT_EQ(layout.GetAnchorElement(), 0);
    // With the anchor in block 0 a moved anchor would look the same as one that stayed, so the
    // call is repeated with the anchor in block 2.
    layout.SetAnchor(2);
    layout.SetCaretToStart();
    EXPECT_EQ(layout.GetAnchorElement(), 2);
}

// The flag is set on the innermost block and must show at each level above it: the cell, the table
// and the root.
TEST(LayoutTreeTest, ResizingFlagReachesTheRoot) {
    auto root = documenttest::BuildLayout(R"("a" T1x1 "b")");
    // The spec puts the table second, which is what makes the cast valid.
    auto* table = static_cast<Editor::Table*>(root->GetElement(1));
    Editor::Layout* cell = table->GetCellAt(0);
    Editor::LayoutElement* block = cell->GetElement(0);
    block->SetResizingFlag(1);
    EXPECT_EQ(block->GetObjectResizingFlag(), 1);
    EXPECT_EQ(cell->IsObjectResizing(), 1);
    EXPECT_EQ(table->GetObjectResizingFlag(), 1);
    EXPECT_EQ(root->IsObjectResizing(), 1);

    // The cell and the block inside it must both find the outermost layout, not the nearest one.
    EXPECT_EQ(cell->GetRoot(), root.get());
    EXPECT_EQ(block->GetRootLayout(), root.get());
    EXPECT_TRUE(cell->IsTableCell());
    EXPECT_FALSE(root->IsTableCell());
}

}  // namespace
