/*
 * Keeps caret records as a stack and moves it to and from a byte stream. Records are written from
 * the bottom up, so loading by appending rebuilds the same stack and later pops come in the same
 * order.
 */
#include "document/flow/CursorTree.h"

#include "document/record/DocumentLimits.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

namespace {
// Stands where a record's kind byte would, so no record may use this value as its kind: loading
// would stop there.
constexpr uint8_t kEndOfRecords = 0xFF;
}  // namespace

void CursorTree::Push(int caret, int selection, uint8_t kind) {
    records_.push_back({caret, selection, kind});
}

// The record is gone even when the kind does not match, so a caller cannot retry with another
// kind.
bool CursorTree::Pop(int* caret, int* selection, uint8_t kind) {
    if (records_.empty()) return false;
    const BothCursor record = records_.back();
    records_.pop_back();
    if (kind != 0 && kind != record.kind) return false;
    if (record.caret != -1) *caret = record.caret;
    if (record.selection != -1) *selection = record.selection;
    return true;
}

bool CursorTree::PopMarker(uint8_t* kind) {
    if (records_.empty()) return false;
    *kind = records_.back().kind;
    records_.pop_back();
    return true;
}

// Any kind other than '0' counts as present, not just '1'.
bool CursorTree::PopFlag(bool* present) {
    uint8_t kind = 0;
    *present = false;
    if (!PopMarker(&kind)) return false;
    *present = kind != '0';
    return true;
}

bool CursorTree::Save(RecordWriter& writer) const {
    for (const BothCursor& record : records_) {
        writer.U8(record.kind);
        writer.I32(record.caret);
        writer.I32(record.selection);
    }
    writer.U8(kEndOfRecords);
    return writer.Ok();
}

// Replaces the current records; on failure the stack is left empty rather than half filled.
bool CursorTree::Load(RecordReader& reader) {
    records_.clear();
    for (;;) {
        const uint8_t kind = reader.U8();
        if (!reader.Ok()) break;
        if (kind == kEndOfRecords) return true;
        // Tested after the end mark, so a stream of exactly the maximum number of records still
        // loads.
        if (records_.size() >= static_cast<size_t>(kMaxCursorRecords)) break;
        BothCursor record;
        record.kind = kind;
        record.caret = reader.I32();
        record.selection = reader.I32();
        if (!reader.Ok()) break;
        records_.push_back(record);
    }
    records_.clear();
    return false;
}

}  // namespace Editor
