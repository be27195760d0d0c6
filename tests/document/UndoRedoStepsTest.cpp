#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/Layout.h"
#include "document/LayoutInvariants.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"
#include "support/DocumentPrinter.h"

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
          steps(*layout, history, *this) {}

    void JournalOperation(EditorOperation& operation) override {
        journal.push_back(operation.GetKind());
    }
    void SetModified(bool value) override { modified = value; }
    void RequestScrollToCaret() override {}
    void Invalidate() override {}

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

TEST(UndoRedoStepsTest, UndoOfNothingLeavesALoadedDocumentUnmodified) {
    Window w(R"("ab|")");
    w.steps.RequestUndo();
    EXPECT_EQ(w.RunUntilDone(), 1);
    EXPECT_EQ(PrintLayout(*w.layout), R"("ab|")");
    EXPECT_FALSE(w.modified);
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

// A record whose caret no longer fits the document goes back to the done list and ends the
// sequence; the document is not touched.
TEST(UndoRedoStepsTest, ARefusedUndoPutsTheRecordBack) {
    Window w(R"("abc|")");
    w.edits.TypeChar(u'x', 0, 0, true);
    w.layout->SelectAll();
    w.layout->Delete(nullptr, nullptr);  // not recorded
    const std::string before = PrintLayout(*w.layout);
    w.steps.RequestUndo();
    w.RunUntilDone();
    EXPECT_EQ(PrintLayout(*w.layout), before);
    EXPECT_TRUE(w.history.CanUndo());
    EXPECT_FALSE(w.history.CanRedo());
}

}  // namespace
