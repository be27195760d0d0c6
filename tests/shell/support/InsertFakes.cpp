#include "support/InsertFakes.h"

#include <gtest/gtest.h>

#include "document/layout/LayoutInvariants.h"
#include "platform/MemoryStream.h"
#include "shell/operations/OperationOfKeyword.h"
#include "shell/operations/ReplayContext.h"
#include "support/DocumentPrinter.h"
#include "support/LayoutRecordBytes.h"

namespace shelltest {

namespace {

constexpr int kFormatVersion = 14;

// The record of one journal entry, read as the replay reads it: the keyword line, then the rest.
std::unique_ptr<EditorOperation> ReadRecord(const std::vector<uint8_t>& bytes) {
    std::string keyword;
    size_t at = 1;
    while (at < bytes.size() && bytes[at] != '\r') keyword += static_cast<char>(bytes[at++]);
    std::unique_ptr<EditorOperation> record = MakeOperationOfKeyword(keyword);
    if (!record) return nullptr;
    MemoryStream stream(bytes);
    stream.SeekTo(static_cast<int64_t>(at + 2));
    if (!record->Read(stream, kFormatVersion, ReplayContext{}) ||
        stream.Tell() != stream.Length()) {
        return nullptr;
    }
    return record;
}

}  // namespace

bool ScriptedInsertHost::AskTableSize(TableSizeFor what, int* askedRows, int* askedColumns) {
    sizeQuestions.push_back(what);
    if (columns == 0) return false;
    if (what != TableSizeFor::kSeriesTable) *askedRows = rows;
    *askedColumns = columns;
    return true;
}

void JournalBytes::JournalOperation(EditorOperation& operation) {
    MemoryStream stream;
    EXPECT_TRUE(operation.Write(stream, kFormatVersion)) << operation.GetName();
    records.push_back(stream.TakeData());
}

InsertSession::InsertSession(std::string_view document)
    : layout(documenttest::BuildStyledLayout(document)),
      edits(*layout, history, journal),
      undoRedo(*layout, history, journal),
      inserts(*layout, edits, host) {
    edits.SetUndoSteps(&undoRedo);
}

std::vector<uint8_t> InsertSession::Bytes() {
    return documenttest::SaveBytes(*layout);
}

void InsertSession::Undo() {
    undoRedo.RequestUndo();
    while (undoRedo.IsUndoPending()) undoRedo.RunPendingSteps();
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

void InsertSession::Redo() {
    undoRedo.RequestRedo();
    while (undoRedo.IsRedoPending()) undoRedo.RunPendingSteps();
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
}

std::vector<uint8_t> InsertSession::Replay(std::string_view document) const {
    std::unique_ptr<Editor::Layout> fresh = documenttest::BuildStyledLayout(document);
    for (const std::vector<uint8_t>& bytes : journal.records) {
        std::unique_ptr<EditorOperation> record = ReadRecord(bytes);
        if (!record) {
            ADD_FAILURE() << "a journal record does not read back";
            return {};
        }
        if (!fresh->DoOperation(record.get())) {
            ADD_FAILURE() << "the replay refuses " << record->GetName();
            return {};
        }
        if (fresh->HasKeptFragment()) fresh->InsertKeptFragment(nullptr);
    }
    EXPECT_EQ(Editor::CheckLayoutInvariants(*fresh), "");
    return documenttest::SaveBytes(*fresh);
}

}  // namespace shelltest
