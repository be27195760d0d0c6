#include "formula/frame/MECellArray.h"

#include <algorithm>

#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"

namespace {

// The shortest row record: 'S' and the child count; with layout also the base fields, the
// placeholder width, the anchor and the two empty line arrays.
constexpr int64_t kRowRecordBytes = 5;
constexpr int64_t kRowLayoutBytes = 12 * 4;

}  // namespace

MECellArray::MECellArray(MEObject* parent, const Compound::CompoundShape& shape)
    : MECompound(parent, shape) {}

MECellArray::MECellArray(const MECellArray& other, MEObject* parent) : MECompound(other, parent) {}

MESequence* MECellArray::GetCellAt(int i) const {
    return i >= 0 && i < GetCellCount() ? &Cell(i) : nullptr;
}

MESequence& MECellArray::InsertCell(int index) {
    auto cell = std::make_unique<MESequence>(this);
    MESequence& made = *cell;
    InsertPart(index, std::move(cell));
    return made;
}

void MECellArray::RemoveCell(int index) {
    TakePart(index);
}

void MECellArray::ResetCells(int count) {
    RemoveAllParts();
    for (int i = 0; i < count; ++i) InsertCell(i);
}

bool MECellArray::CellsFit(RecordReader& reader, int64_t count, bool layout) {
    const int64_t bytes = kRowRecordBytes + (layout ? kRowLayoutBytes : 0);
    if (count < 0 || count > ElementLimits::kMaxCells || count * bytes > reader.Remaining()) {
        reader.Fail();
    }
    return reader.Ok();
}

bool MECellArray::ChildExitHome(bool select) {
    return MEObject::ChildExitHome(select);
}

// From the last row End goes on to the end of the enclosing row; from an earlier one, to the
// last row where its own caret stands.
bool MECellArray::ChildExitEnd(bool select) {
    if (caret_ == GetCellCount()) {
        if (!parent_) return true;
        parent_->ChildExitEnd(select);
        return false;
    }
    caret_ = GetCellCount();
    if (!select) ResetSelection();
    return false;
}

int MECellArray::CopySelection(std::unique_ptr<MESequence>& out) {
    MESequence* cell = GetCellAt(ActiveIndex());
    return cell ? cell->CopySelection(out) : 0;
}

// Forwards from the row that holds the caret (or the first row), backwards from it (or the
// last row); a hit with select makes the row where it lies the active one.
MEObject* MECellArray::FindNext(const MEObject& pattern, bool forward, bool matchCase, bool select,
                                bool fromCaret) {
    if (!forward && caret_ == 0) return nullptr;
    if (pattern.IsEqual(*this)) return this;
    const int count = GetCellCount();
    const int step = forward ? 1 : -1;
    int i = forward ? 0 : count - 1;
    if (fromCaret && caret_ >= 1) i = std::min(caret_ - 1, count - 1);
    for (; i >= 0 && i < count; i += step) {
        if (MEObject* found = Cell(i).FindNext(pattern, forward, matchCase, select, fromCaret)) {
            if (select) caret_ = i + 1;
            return found;
        }
    }
    return nullptr;
}

MEObject* MECellArray::FindFirstOfType(int type) {
    if (type == ElementType::kSequence) return GetCellAt(0);
    return MECompound::FindFirstOfType(type);
}
