#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/layout/LayoutInvariants.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/MarkOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/TypingOperations.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeBlocks.h"

namespace {

using documenttest::BuildLayout;
using documenttest::CallLog;
using documenttest::PrintLayout;
using documenttest::ProbeTable;
using documenttest::ProbeText;

// [t0, T1, t2], each block logging what the executor asks of it.
class ExecutorProbeTest : public testing::Test {
protected:
    void SetUp() override {
        layout_.Clear();
        layout_.PushElement(std::make_unique<ProbeText>(&layout_, "t0", &log_));
        layout_.PushElement(std::make_unique<ProbeTable>(&layout_, "T1", &log_));
        layout_.PushElement(std::make_unique<ProbeText>(&layout_, "t2", &log_));
    }

    void PlaceCaret(int block) {
        layout_.SetCaretElement(block);
        layout_.SetAnchor(block);
    }

    Editor::Layout layout_{nullptr, nullptr, 0, 0};
    CallLog log_;
};

TEST_F(ExecutorProbeTest, RedoTypesAtTheRecordedCaretAndRefreshesBothSnapshots) {
    struct Case {
        char16_t typed;
        const char* call;
    };
    for (const Case& c : {Case{u'x', "TypeChar@t2"}, Case{13, "NewParagraph@t2"}}) {
        log_.clear();
        TypeTextOperation typed(c.typed, false, 0);
        PlaceCaret(2);
        typed.CaptureCursorBefore(&layout_);
        const Editor::CursorTree recorded = typed.CursorBefore();
        PlaceCaret(0);
        EXPECT_EQ(layout_.DoOperation(&typed), 1);
        EXPECT_EQ(log_, CallLog{c.call});
        EXPECT_EQ(typed.CursorBefore().Records(), recorded.Records());
        EXPECT_EQ(typed.CursorAfter().Records(), recorded.Records());
        EXPECT_EQ(layout_.GetCaretElement(), 2);
    }
}

TEST_F(ExecutorProbeTest, GroupAndJournalMarksChangeNothing) {
    NoOperation mark;
    UndoOperation undoMark;
    RedoOperation redoMark;
    PlaceCaret(2);
    const std::string before = PrintLayout(layout_);
    EXPECT_EQ(layout_.DoOperation(nullptr), 0);
    EXPECT_EQ(layout_.UndoOperation(nullptr), 0);
    for (EditorOperation* op : std::vector<EditorOperation*>{&mark, &undoMark, &redoMark}) {
        EXPECT_EQ(layout_.DoOperation(op), 1) << op->GetName();
        EXPECT_TRUE(op->CursorBefore().IsEmpty() && op->CursorAfter().IsEmpty());
    }
    EXPECT_EQ(layout_.UndoOperation(&mark), 1);
    EXPECT_EQ(PrintLayout(layout_), before);
    EXPECT_TRUE(log_.empty());
}

// A record whose snapshot names blocks the document no longer has is neither applied nor
// reverted anywhere else: both calls answer 0 and the document and the record stay as they were.
TEST(UndoExecutorTest, ASnapshotThatNoLongerFitsIsRefusedAndChangesNothing) {
    const std::vector<const char*> elsewhere = {
        R"("a" T2x1 "b" T1x1 "c|")",  // a block past the end of the smaller document
        R"("abcdef|")",               // a position past the end of its paragraph
        R"("x" T2x1[""/"|y"] "")",    // a cell past the end of the smaller table
    };
    for (const char* spec : elsewhere) {
        auto source = BuildLayout(spec);
        CreateTableOperation table(2, 2);
        table.CaptureCursorBefore(source.get());
        table.CaptureCursorAfter(source.get());
        const Editor::CursorTree before = table.CursorBefore();

        auto target = BuildLayout(R"("ab" T1x1["|"] "c")");
        const std::string printed = PrintLayout(*target);
        EXPECT_EQ(target->DoOperation(&table), 0) << spec;
        EXPECT_EQ(target->UndoOperation(&table), 0) << spec;
        EXPECT_EQ(PrintLayout(*target), printed) << spec;
        EXPECT_EQ(table.CursorBefore().Records(), before.Records()) << spec;
    }
    // A record that never had a snapshot fits nowhere.
    auto target = BuildLayout(R"("ab" T1x1["|"] "c")");
    CreateTableOperation blank;
    EXPECT_EQ(target->UndoOperation(&blank), 0);
    EXPECT_EQ(PrintLayout(*target), R"("ab" T1x1["|"] "c")");
}

// The editing window hears of a refused undo or redo and puts the record back, so that the
// history still describes the document: no redo of an action that never happened.
TEST(UndoExecutorTest, ARefusedRecordGoesBackToTheListItCameFrom) {
    auto layout = BuildLayout(R"("ab|")");
    OperationHistory history;
    history.MarkSaved();
    auto typed = std::make_unique<TypeTextOperation>(u'x', false, 0);
    typed->CaptureCursorAfter(BuildLayout(R"("abcdef|")").get());
    history.Add(std::move(typed));

    EditorOperation* undone = history.MoveLastToUndone();
    ASSERT_EQ(layout->UndoOperation(undone), 0);
    history.MoveLastToDone();
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.IsAtSavedState());
    EXPECT_EQ(PrintLayout(*layout), R"("ab|")");
}

TEST(UndoExecutorTest, ATableOfASizeNoDocumentHoldsIsNotMade) {
    for (const auto& [columns, rows] :
         std::vector<std::pair<int, int>>{{0, 3}, {3, -1}, {1 << 20, 1}, {1 << 12, 1 << 12}}) {
        auto layout = BuildLayout(R"("ab|")");
        CreateTableOperation table(columns, rows);
        table.CaptureCursorBefore(layout.get());
        EXPECT_EQ(layout->DoOperation(&table), 0) << columns << "x" << rows;
        EXPECT_EQ(PrintLayout(*layout), R"("ab|")");
    }
}

// Undo of a table creation removes the table that holds the caret's innermost cell: a table
// around it stays.
TEST(UndoExecutorTest, UndoOfATableCreationRemovesTheNewTableAndJoinsItsParagraphs) {
    struct Case {
        const char* name;
        const char* after;
        const char* undone;
    };
    const Case cases[] = {
        {"between paragraphs", R"("ab" T2x1["|"/""] "cd")", R"("ab|cd")"},
        {"at the document start", R"("" T1x1["|"] "cd")", R"("|cd")"},
        {"inside a cell", R"("x" T1x1["a" T1x1["|"] "b"] "y")", R"("x" T1x1["a|b"] "y")"},
        {"caret in no table", R"("ab|" T1x1[""] "c")", R"("ab|" T1x1[""] "c")"},
    };
    for (const Case& c : cases) {
        auto layout = BuildLayout(c.after);
        CreateTableOperation table(2, 1);
        table.CaptureCursorAfter(layout.get());
        EXPECT_EQ(layout->UndoOperation(&table), 1) << c.name;
        EXPECT_EQ(PrintLayout(*layout), c.undone) << c.name;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "") << c.name;
    }
}

// A cell's layout that asks for a snapshot gets the whole document's, so that undo passed on
// into a cell restores and captures the same snapshot as the document does.
TEST(UndoExecutorTest, SnapshotsTakenInACellDescribeTheWholeDocument) {
    auto layout = BuildLayout(R"("ab" T2x1[""/"c|d"] "e")");
    auto* table = static_cast<Editor::Table*>(layout->GetElement(1));
    NoOperation fromRoot;
    NoOperation fromCell;
    fromRoot.CaptureCursorBefore(layout.get());
    fromCell.CaptureCursorBefore(table->GetCellAt(1));
    EXPECT_EQ(fromCell.CursorBefore().Records(), fromRoot.CursorBefore().Records());

    const std::string printed = PrintLayout(*layout);
    layout->SetCaretElement(0);
    EXPECT_TRUE(fromCell.RestoreCursorBefore(table->GetCellAt(0)));
    EXPECT_EQ(PrintLayout(*layout), printed);
}

}  // namespace
