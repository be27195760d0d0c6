#include "shell/operations/OperationHistory.h"

#include <algorithm>
#include <utility>

OperationHistory::OperationHistory() = default;

OperationHistory::~OperationHistory() {
    ClearDone();
    ClearUndone();
}

void OperationHistory::Add(std::unique_ptr<EditorOperation> record) {
    if (!record) return;
    // First, so that a saved state among the undone records is not taken for the new one.
    ClearUndone();
    done_.push_back(std::move(record));
}

EditorOperation* OperationHistory::MoveLast(List& from, List& to) {
    if (from.empty()) return nullptr;
    to.push_back(std::move(from.back()));
    from.pop_back();
    return to.back().get();
}

bool OperationHistory::HoldsAction(const List& list) {
    // The newest records come first: a list rarely ends in more than one mark.
    return std::any_of(list.rbegin(), list.rend(),
                       [](const auto& record) { return record->GetKind() != kNoOperation; });
}

EditorOperation* OperationHistory::MoveLastToUndone() {
    return MoveLast(done_, undone_);
}

EditorOperation* OperationHistory::MoveLastToDone() {
    return MoveLast(undone_, done_);
}

EditorOperation* OperationHistory::PeekUndone() const {
    return undone_.empty() ? nullptr : undone_.back().get();
}

void OperationHistory::ClearDone() {
    // A saved state behind the records that go cannot be reached again; one at or ahead of
    // the current state keeps its distance from it.
    if (savedDepth_ && *savedDepth_ >= done_.size()) {
        *savedDepth_ -= done_.size();
    } else {
        savedDepth_.reset();
    }
    done_.clear();
}

void OperationHistory::ClearUndone() {
    if (savedDepth_ && *savedDepth_ > done_.size()) savedDepth_.reset();
    undone_.clear();
}

void OperationHistory::MarkSaved() {
    savedDepth_ = done_.size();
}

bool OperationHistory::IsAtSavedState() const {
    return savedDepth_ == done_.size();
}
