#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "document/flow/Layout.h"
#include "shell/commands/InsertCommands.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"

class AppEnvironment;

namespace shelltest {

// The document every scripted session starts from: one empty paragraph.
inline constexpr const char* kScriptStart = R"("|")";

// The edits a scripted session makes. The caret moves make no record.
enum class ScriptedEdit {
    kType,
    // Insert Formula: from the selection, when there is one (a removal, a new formula and the
    // text put into it), else an empty formula that takes the caret.
    kInsertFormula,
    // A paste of "q" and the letter; over a selection the layout keeps the insertion back for the
    // window's next tick.
    kPaste,
    kEnter,
    kBackspace,
    kDelete,
    kLeft,
    kSelectLeft,
    kRight,
    kSelectRight,
    kHome,
    kSelectHome,
    kUndo,
    kRedo,
};

// A session of edits chosen by a seeded random source, or named one by one. A child process and
// the test that checks it make the same edits from the same seed. With an environment every
// record goes to its journal, as in the window.
class ScriptedSession : public EditObserver {
public:
    ScriptedSession(uint32_t seed, AppEnvironment* environment);

    // The next edit the seed chooses, carried out whole (an undo or redo runs all its steps).
    void Edit();
    // This edit, carried out whole; letter: what is typed or pasted.
    void Make(ScriptedEdit edit, char16_t letter = u'x');
    std::string Printed() const;
    // A record the journal did not take.
    bool JournalFailed() const { return journalFailed_; }

    // --- EditObserver.
    void JournalOperation(EditorOperation& operation) override;
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}
    void BeginJournalBatch() override;
    void EndJournalBatch() override;

private:
    // The insert commands' questions answered at once: the special conversion, nothing else.
    class AnsweringInsertHost : public InsertHost {
    public:
        bool InsertIntoFindField(const MEObjectParameter*) override { return false; }
        bool AskStandardConversion() override { return false; }
        std::u16string AskPictureFile() override { return {}; }
        bool AskTableSize(TableSizeFor, int*, int*) override { return false; }
        std::u16string GetTempFilePrefix() const override { return {}; }
        std::u16string NextPictureName() override { return {}; }
    };

    std::mt19937 random_;
    AppEnvironment* environment_;
    std::unique_ptr<Editor::Layout> layout_;
    OperationHistory history_;
    RecordedEdits edits_;
    UndoRedoSteps undoRedo_;
    AnsweringInsertHost insertHost_;
    InsertCommands inserts_;
    bool journalFailed_ = false;
};

}  // namespace shelltest
