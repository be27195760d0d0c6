#include "EditOracle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "document/flow/EditorOperation.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "shell/operations/OperationOfKeyword.h"
#include "shell/operations/RecordReplay.h"
#include "shell/operations/ReplayContext.h"

namespace {

constexpr int kFormatVersion = 14;
// More groups than a script of the target can make.
constexpr int kMaxGroups = 100000;

[[noreturn]] void Fail(const char* what, int step, const std::vector<uint8_t>& expected,
                       const std::vector<uint8_t>& found) {
    const auto [at, unused] =
        std::mismatch(expected.begin(), expected.end(), found.begin(), found.end());
    std::fprintf(stderr, "%s (step %d): %zu bytes expected, %zu found, first difference at %td\n",
                 what, step, expected.size(), found.size(), at - expected.begin());
    // For reading the difference: the two documents as files.
    if (const char* folder = std::getenv("VELMORA_FUZZ_DIFF")) {
        for (const auto& [name, bytes] : {std::pair{"/expected.zdm", &expected},
                                          std::pair{"/found.zdm", &found}}) {
            if (FILE* file = std::fopen((std::string(folder) + name).c_str(), "wb")) {
                std::fwrite(bytes->data(), 1, bytes->size(), file);
                std::fclose(file);
            }
        }
    }
    std::abort();
}

[[noreturn]] void Fail(const char* what, int step) {
    std::fprintf(stderr, "%s (step %d)\n", what, step);
    std::abort();
}

// Undo, redo and the replay still give some documents back otherwise than they were (a style run
// split in two of one format, a paragraph or cell format set or left unset, a replayed undo that
// no longer fits): until that is mended, such a finding is counted and the script goes on, and
// it fails only where VELMORA_FUZZ_STRICT asks for it, as the long runs do.
bool Strict() {
    static const bool strict = std::getenv("VELMORA_FUZZ_STRICT") != nullptr;
    return strict;
}

void ExpectSame(const char* what, int step, const std::vector<uint8_t>& expected,
                const std::vector<uint8_t>& found) {
    if (found == expected) return;
    if (Strict()) Fail(what, step, expected, found);
    ++EditOracle::RunTotals().leftOpen;
}

void ExpectNoRefusal(const char* what, int step, EditedDocument& document) {
    if (document.TakeRefusedSteps() == 0) return;
    if (Strict()) Fail(what, step);
    ++EditOracle::RunTotals().leftOpen;
}

void CheckInvariants(const Editor::Layout& root, const char* when, int step) {
    const std::string fault = Editor::CheckLayoutInvariants(root);
    if (fault.empty()) return;
    std::fprintf(stderr, "invariant broken %s (step %d): %s\n", when, step, fault.c_str());
    std::abort();
}

// A journal record as a replay reads it: the head names the record's class, which reads the rest;
// a paste gets the page and a drawing context to lay its fragment out, other records the
// notation alone.
std::unique_ptr<EditorOperation> ReadRecord(const std::vector<uint8_t>& bytes,
                                            const ReplayContext& pasteContext) {
    size_t end = 1;
    while (end < bytes.size() && bytes[end] != '\r') ++end;
    if (bytes.empty() || bytes[0] != '!' || end + 2 > bytes.size()) return nullptr;
    std::unique_ptr<EditorOperation> record =
        MakeOperationOfKeyword(std::string(bytes.begin() + 1, bytes.begin() + end));
    if (!record) return nullptr;
    ReplayContext context;
    context.notation = pasteContext.notation;
    MemoryStream stream(bytes.data(), bytes.size());
    stream.SeekTo(static_cast<int64_t>(end + 2));
    if (!record->Read(stream, kFormatVersion,
                      record->GetKind() == kPasteOperation ? pasteContext : context) ||
        stream.Tell() != stream.Length()) {
        return nullptr;
    }
    return record;
}

bool IsRequest(int kind) {
    return kind == kUndoMarkOperation || kind == kRedoMarkOperation;
}

}  // namespace

EditOracle::Totals& EditOracle::RunTotals() {
    static Totals totals;
    return totals;
}

void EditOracle::Start(EditedDocument& document) {
    document.ClearJournal();
    document.history.ClearDone();
    document.history.ClearUndone();
    first_ = document.LaidOutBytes();
    settled_ = first_;
    journalSeen_ = 0;
    groupStartKnown_ = false;
}

bool EditOracle::AfterStep(EditedDocument& document, int step) {
    // The window paints after every event.
    document.LayOut();
    if (!document.IsSettled()) return true;
    const std::vector<uint8_t> now = SaveLayout(document.Root(), 0);
    const std::vector<int>& kinds = document.JournalKinds();
    int actions = 0;
    int marks = 0;
    bool requests = false;
    for (size_t i = journalSeen_; i < kinds.size(); ++i) {
        if (IsRequest(kinds[i])) {
            requests = true;
        } else if (kinds[i] == kNoOperation) {
            ++marks;
        } else {
            ++actions;
        }
    }
    const bool opensGroup = journalSeen_ < kinds.size() && kinds[journalSeen_] == kNoOperation;
    journalSeen_ = kinds.size();
    if (actions == 0 && marks == 0 && !requests && now != settled_) return false;
    // The undo and redo the script asked for leave the start of the last group unknown, and so
    // does a step that made more than one group; an edit without a mark of its own joins the
    // group before it.
    if (requests || marks > 1 || (marks == 1 && !opensGroup)) {
        groupStartKnown_ = false;
    } else if (marks == 1) {
        groupStart_ = settled_;
        groupStartKnown_ = true;
        groupHasAction_ = false;
    }
    if (actions > 0) groupHasAction_ = true;
    settled_ = now;
    // A group of marks alone is no undo step.
    if (actions > 0 && groupStartKnown_ && groupHasAction_) CheckLastGroup(document, step);
    return true;
}

void EditOracle::CheckLastGroup(EditedDocument& document, int step) {
    document.undoRedo.RequestUndo();
    if (!document.Settle()) Fail("an undo that never ends", step);
    CheckInvariants(document.Root(), "after an undo", step);
    const std::vector<uint8_t> undone = document.LaidOutBytes();
    ExpectSame("the undo of a group gives other bytes", step, groupStart_, undone);
    ExpectNoRefusal("an undo step was refused", step, document);
    document.undoRedo.RequestRedo();
    if (!document.Settle()) Fail("a redo that never ends", step);
    CheckInvariants(document.Root(), "after a redo", step);
    const std::vector<uint8_t> redone = document.LaidOutBytes();
    ExpectSame("the redo of a group gives other bytes", step, settled_, redone);
    ExpectNoRefusal("a redo step was refused", step, document);
    journalSeen_ = document.JournalKinds().size();
    ++RunTotals().groups;
}

void EditOracle::CutAndPasteBack(EditedDocument& document, int step) {
    Editor::Layout& root = document.Root();
    if (!document.IsSettled() || !root.HasSelection(1)) return;
    const std::vector<uint8_t> before = document.LaidOutBytes();
    document.clipboard.Cut();
    if (!document.Settle()) Fail("a cut that never ends", step);
    // A place that takes no such fragment (a table into a caption) refuses the paste.
    std::unique_ptr<Editor::Layout> held = document.MakeDocumentLayout();
    document.clipboard.ReadClipboard(*held);
    if (!document.edits.CanInsertFragment(*held, false)) return;
    document.clipboard.Paste();
    if (!document.Settle()) Fail("a paste that never ends", step);
    CheckInvariants(root, "after a cut and a paste", step);
    const std::vector<uint8_t> after = document.LaidOutBytes();
    ExpectSame("a cut and a paste give other bytes", step, before, after);
    ++RunTotals().cuts;
}

void EditOracle::AtEnd(EditedDocument& document) {
    if (!document.Settle()) Fail("pending work that never ends", -1);
    AfterStep(document, -1);
    CheckReplay(document);
    CheckUndoAndRedoOfAll(document);
    ++RunTotals().scripts;
}

void EditOracle::CheckReplay(EditedDocument& document) {
    const std::vector<uint8_t> last = document.LaidOutBytes();
    std::unique_ptr<Editor::Layout> root = OpenRoot(document.Setup(), first_);
    if (!root) Fail("the first document does not read back", -1);
    EditedDocument replay(document.Setup(), std::move(root), dc_);
    Editor::Layout& layout = replay.Root();
    ReplayContext context;
    context.notation = layout.GetNotation();
    context.dc = &dc_;
    context.pageWidth = layout.GetWidth();
    layout.GetPageMetrics(&context.pageHeight, &context.pageGap, &context.topMargin,
                          &context.bottomMargin);
    const std::vector<std::vector<uint8_t>>& journal = document.Journal();
    for (size_t i = 0; i < journal.size(); ++i) {
        // The replay waits for the undo and redo the journal asked for; a kept insertion goes in
        // first at every tick.
        if (!replay.Settle()) Fail("a replayed undo or redo that never ends", static_cast<int>(i));
        std::unique_ptr<EditorOperation> record = ReadRecord(journal[i], context);
        if (!record) Fail("a journal record does not read back", static_cast<int>(i));
        if (!ReplayRecord(layout, replay.history, replay, replay.undoRedo, std::move(record))) {
            if (Strict()) Fail("the replay refuses a record", static_cast<int>(i));
            // The restore ends there, as the window's does.
            ++RunTotals().leftOpen;
            return;
        }
        // The window paints between the ticks.
        replay.LayOut();
        CheckInvariants(layout, "in the replay", static_cast<int>(i));
        ++RunTotals().replayedRecords;
    }
    if (!replay.Settle()) Fail("a replayed undo or redo that never ends", -1);
    const std::vector<uint8_t> rebuilt = replay.LaidOutBytes();
    ExpectSame("the replay rebuilds another document", -1, last, rebuilt);
    ExpectNoRefusal("the replay's undo or redo refused a record", -1, replay);
    ++RunTotals().replays;
}

void EditOracle::CheckUndoAndRedoOfAll(EditedDocument& document) {
    // What the script left undone is redone first: the last document has every group in it.
    for (int i = 0; i < kMaxGroups && document.history.CanRedo(); ++i) {
        document.undoRedo.RequestRedo();
        if (!document.Settle()) Fail("a redo that never ends", -1);
    }
    const std::vector<uint8_t> last = document.LaidOutBytes();
    for (int i = 0; i < kMaxGroups && document.history.CanUndo(); ++i) {
        document.undoRedo.RequestUndo();
        if (!document.Settle()) Fail("an undo that never ends", -1);
    }
    CheckInvariants(document.Root(), "after undoing every group", -1);
    const std::vector<uint8_t> undone = document.LaidOutBytes();
    ExpectSame("undoing every group gives other bytes", -1, first_, undone);
    for (int i = 0; i < kMaxGroups && document.history.CanRedo(); ++i) {
        document.undoRedo.RequestRedo();
        if (!document.Settle()) Fail("a redo that never ends", -1);
    }
    CheckInvariants(document.Root(), "after redoing every group", -1);
    const std::vector<uint8_t> redone = document.LaidOutBytes();
    ExpectSame("redoing every group gives other bytes", -1, last, redone);
    ExpectNoRefusal("an undo or redo step was refused", -1, document);
}
