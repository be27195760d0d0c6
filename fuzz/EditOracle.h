#pragma once

#include <cstdint>
#include <vector>

#include "EditedDocument.h"

class DeviceContext;

// What an edit script must keep true of the document's native bytes, checked as the script runs:
// - the undo of each recorded edit group gives back the bytes before the group, and its redo the
//   bytes after it;
// - a cut followed by a paste of what it put on the clipboard gives the document back;
// - at the end, the journal the edits wrote, replayed on the document it started from as the
//   restore of a crashed session replays it, rebuilds the same document; undoing every group
//   gives the first document, and redoing every group the last.
// The bytes are taken without a layout cache, after a layout pass. A failure is printed and the
// run aborts; what undo still gets wrong is counted instead unless VELMORA_FUZZ_STRICT is set
// (see Strict in EditOracle.cpp).
//
// The checks reach back to the last document the script opened: a change that no recorded edit
// made (an edit the window does not record) makes the script save and open the document again,
// which starts a new journal and history, as opening a document in the window does.
class EditOracle {
public:
    explicit EditOracle(DeviceContext& dc) : dc_(dc) {}

    // The document the journal and the history start from.
    void Start(EditedDocument& document);
    // After a step of the script; false when the step changed the document without a record,
    // so that the script opens it again.
    bool AfterStep(EditedDocument& document, int step);
    // Cuts the selection and pastes it back where it was.
    void CutAndPasteBack(EditedDocument& document, int step);
    void AtEnd(EditedDocument& document);

    // Counts over the whole run, for the long runs' reports.
    struct Totals {
        uint64_t scripts = 0;
        uint64_t groups = 0;
        uint64_t cuts = 0;
        uint64_t replays = 0;
        uint64_t replayedRecords = 0;
        // Findings counted without failing (see Strict in EditOracle.cpp).
        uint64_t leftOpen = 0;
    };
    static Totals& RunTotals();

private:
    // Undoes the group that the last edit ended, then redoes it.
    void CheckLastGroup(EditedDocument& document, int step);
    void CheckReplay(EditedDocument& document);
    void CheckUndoAndRedoOfAll(EditedDocument& document);

    DeviceContext& dc_;
    // The document the journal starts from.
    std::vector<uint8_t> first_;
    // The document after the last step that left nothing waiting for a tick.
    std::vector<uint8_t> settled_;
    // The journal records seen at that step.
    size_t journalSeen_ = 0;
    // The document before the group that the done list ends with, when the script's steps show
    // where that group began.
    std::vector<uint8_t> groupStart_;
    bool groupStartKnown_ = false;
    // Whether that group holds more than its mark.
    bool groupHasAction_ = false;
};
