#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "shell/commands/InsertCommands.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"

namespace shelltest {

// The insert commands' dialogs answered as the test says; every question is counted.
class ScriptedInsertHost : public InsertHost {
public:
    bool InsertIntoFindField(const MEObjectParameter*) override { return findFieldActive; }
    bool AskStandardConversion() override {
        ++conversionQuestions;
        return standardConversion;
    }
    std::u16string AskPictureFile() override { return pictureFile; }
    bool AskTableSize(TableSizeFor what, int* rows, int* columns) override;
    std::u16string GetTempFilePrefix() const override { return tempPrefix; }
    std::u16string NextPictureName() override { return std::u16string(1, u'0' + ++pictures); }

    bool findFieldActive = false;
    bool standardConversion = true;
    int conversionQuestions = 0;
    std::u16string pictureFile;
    // A size of 0 columns cancels the dialog.
    int rows = 2;
    int columns = 3;
    std::vector<TableSizeFor> sizeQuestions;
    std::u16string tempPrefix = u"/nonexistent/session~";
    int pictures = 0;
};

// The journal: every record written as the session journal writes it.
class JournalBytes : public EditObserver {
public:
    void JournalOperation(EditorOperation& operation) override;
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}

    std::vector<std::vector<uint8_t>> records;
};

// A document with its history, journal and insert commands, as the editing window holds them.
struct InsertSession {
    explicit InsertSession(std::string_view document);

    // Native bytes of the document.
    std::vector<uint8_t> Bytes();
    // One undo or redo request, run to its group mark.
    void Undo();
    void Redo();
    // The journal read back and applied, record by record, to a fresh copy of the document
    // given; answers the native bytes it ends with ("" in a failure message when a record is
    // refused).
    std::vector<uint8_t> Replay(std::string_view document) const;

    std::unique_ptr<Editor::Layout> layout;
    OperationHistory history;
    JournalBytes journal;
    RecordedEdits edits;
    UndoRedoSteps undoRedo;
    ScriptedInsertHost host;
    InsertCommands inserts;
};

}  // namespace shelltest
