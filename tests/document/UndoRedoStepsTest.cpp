#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"
#include "support/DocumentPrinter.h"
#include "support/LayoutRecordBytes.h"

// Undo and redo as the window's pending-work steps run them: one record per step, a group per
// request, the modified flag at the end of a sequence.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::PrintLayout;

class Window : public EditObserver {
public:
    explicit Window(std::string_view document)
        : layout(BuildStyledLayout(document)),
          edits(*layout, history, *this),
          steps(*layout, history, *this) {
        edits.SetUndoSteps(&steps);
    }

    void JournalOperation(EditorOperation& operation) override {
        journal.push_back(operation.GetKind());
    }
    void SetModified(bool value) override { modified = value; }
    void RequestScrollToCaret() override {}
    void Invalidate() override {}
    void ReportRefusedStep() override { ++refused; }

    // Pending-work steps until nothing is pending; answers how many ran.
    int RunUntilDone() {
        int ticks = 0;
        while ((steps.IsUndoPending() || steps.IsRedoPending()) && ticks < 100) {
            steps.RunPendingSteps();
            ++ticks;
            EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
        }
        return ticks;
    }

    std::unique_ptr<Editor::Layout> layout;
    OperationHistory history;
    RecordedEdits edits;
    UndoRedoSteps steps;
    std::vector<int> journal;
    bool modified = false;
    int refused = 0;
};

TEST(UndoRedoStepsTest, EachRequestUndoesOrRedoesOneTypedCharacter) {
    Window w(R"("a|")");
    for (char16_t c : u"xyz") {
        if (c) w.edits.TypeChar(c, 0, 0, true);
    }
    ASSERT_EQ(PrintLayout(*w.layout), R"("axyz|")");
    const std::vector<std::string> undone = {R"("axy|")", R"("ax|")", R"("a|")", R"("a|")"};
    for (const std::string& expected : undone) {
        w.steps.RequestUndo();
        EXPECT_LE(w.RunUntilDone(), 2);
        EXPECT_EQ(PrintLayout(*w.layout), expected);
    }
    EXPECT_FALSE(w.modified) << "every group of the session undone";

    w.steps.RequestRedo();
    w.RunUntilDone();
    EXPECT_EQ(PrintLayout(*w.layout), R"("ax|")");
    EXPECT_TRUE(w.modified);
    w.steps.RequestRedo();
    w.RunUntilDone();
    w.steps.RequestRedo();
    w.RunUntilDone();
    EXPECT_EQ(PrintLayout(*w.layout), R"("axyz|")");
}

TEST(UndoRedoStepsTest, RequestsAreJournalledOnceWhileTheirSequenceRuns) {
    Window w(R"("a|")");
    w.edits.TypeChar(u'x', 0, 0, true);
    w.journal.clear();
    w.steps.RequestUndo();
    w.steps.RequestUndo();  // still running: nothing more
    EXPECT_EQ(w.journal, std::vector<int>{kUndoMarkOperation});
    w.RunUntilDone();
    EXPECT_EQ(PrintLayout(*w.layout), R"("a|")");
}

// With nothing to undo or redo, the request does nothing: it neither runs nor reaches the journal.
TEST(UndoRedoStepsTest, UndoOfNothingLeavesALoadedDocumentUnmodified) {
    Window w(R"("ab|")");
    w.edits.PushUndoBoundary();  // a group mark alone is nothing to undo
    w.journal.clear();
    w.steps.RequestUndo();
    w.steps.RequestRedo();
    EXPECT_EQ(w.RunUntilDone(), 0);
    EXPECT_TRUE(w.journal.empty());
    EXPECT_EQ(PrintLayout(*w.layout), R"("ab|")");
    EXPECT_FALSE(w.modified);
    EXPECT_FALSE(w.history.CanUndo());
}

// After a save, undo and redo lead back to the saved state, which is then unmodified again;
// undo past the save is a change.
TEST(UndoRedoStepsTest, TheDocumentIsUnmodifiedExactlyAtTheSavedState) {
    Window w(R"("a|")");
    w.edits.TypeChar(u'x', 0, 0, true);
    w.history.MarkSaved();
    w.modified = false;
    w.steps.RequestUndo();
    w.RunUntilDone();
    EXPECT_TRUE(w.modified);
    w.steps.RequestRedo();
    w.RunUntilDone();
    EXPECT_FALSE(w.modified);
}

// A record that no longer fits the document is reported once and dropped with the records made
// before it (undo) or after it (redo); the document is not touched, and the commands are then
// disabled instead of swallowing every later press.
TEST(UndoRedoStepsTest, ARefusedRecordIsReportedOnceAndDropped) {
    Window w(R"("abc|")");
    w.edits.TypeChar(u'x', 0, 0, true);
    w.edits.TypeChar(u'y', 0, 0, true);
    w.layout->SelectAll();
    w.layout->Delete(nullptr, nullptr);  // not recorded
    const std::string before = PrintLayout(*w.layout);
    w.steps.RequestUndo();
    w.RunUntilDone();
    EXPECT_EQ(PrintLayout(*w.layout), before);
    EXPECT_EQ(w.refused, 1);
    EXPECT_FALSE(w.history.CanUndo());
    EXPECT_FALSE(w.history.CanRedo());
    w.journal.clear();
    w.steps.RequestUndo();
    w.RunUntilDone();
    EXPECT_TRUE(w.journal.empty());
    EXPECT_EQ(w.refused, 1);

    // Redo: the refused record goes with every record undone after it.
    Window r(R"("abc|")");
    r.edits.TypeChar(u'x', 0, 0, true);
    r.edits.TypeChar(u'y', 0, 0, true);
    r.steps.RequestUndo();
    r.RunUntilDone();
    r.steps.RequestUndo();
    r.RunUntilDone();
    r.layout->SelectAll();
    r.layout->Delete(nullptr, nullptr);  // not recorded
    r.steps.RequestRedo();
    r.RunUntilDone();
    EXPECT_EQ(PrintLayout(*r.layout), R"("|")");
    EXPECT_EQ(r.refused, 1);
    EXPECT_FALSE(r.history.CanRedo());
}

// Insert > Numbered Formula, Number on the Right, as the command makes it: two paragraph ends,
// the formula between them.
void InsertNumberedFormula(Window& w) {
    w.edits.PushUndoBoundary();
    w.edits.TypeEnter(false);
    w.edits.TypeEnter(false);
    w.layout->MoveCaretLeft(0, 1);
    auto record = std::make_unique<CreateObjectOperation>(Editor::kScribedFormulaObject, u"", u"",
                                                          u"", 0, 0);
    record->CaptureCursorBefore(w.layout.get());
    ASSERT_NE(w.layout->InsertScribedFormula(0, record.get()), nullptr);
    w.edits.Record(std::move(record));
}

// An edit made while an undo sequence still runs (the window's ticks have not finished it) comes
// after the whole undo, as the journal's replay puts it: the new formula stays, active, and takes
// the keys.
TEST(UndoRedoStepsTest, AnEditComesAfterTheUndoUnderWay) {
    const auto session = [](Window& w, bool finishUndoFirst) {
        for (char16_t c : std::u16string(u"xyz")) w.edits.TypeChar(c, 0, 0, true);
        w.steps.RequestUndo();
        w.RunUntilDone();
        w.steps.RequestUndo();
        if (finishUndoFirst) w.RunUntilDone();
        InsertNumberedFormula(w);
        w.RunUntilDone();
        ASSERT_NE(w.layout->GetActiveObject(), nullptr) << PrintLayout(*w.layout);
        EXPECT_EQ(w.layout->GetActiveObject()->GetType(), Editor::kFormulaObject);
        w.edits.TypeChar(u'q', 0, 0, true);
    };
    Window replayed(R"("a|")");
    session(replayed, true);
    Window live(R"("a|")");
    session(live, false);
    EXPECT_EQ(PrintLayout(*live.layout), PrintLayout(*replayed.layout));
    EXPECT_TRUE(documenttest::SaveBytes(*live.layout) == documenttest::SaveBytes(*replayed.layout));
    EXPECT_EQ(live.journal, replayed.journal);
}

}  // namespace
