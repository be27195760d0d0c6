/*
 * Keeps, for a container, the children that can carry a selection mark and the list of those that
 * do. Mark climbs from an element towards the root and lists it in its holder on the way; Add and
 * Remove keep the slots right as children come and go; ForgetUnmarked trims the list after a
 * visit. Check compares all this with the real tree.
 */
#include "formula/interface/SelectionMarks.h"

#include <algorithm>

#include "formula/interface/ElementType.h"
#include "formula/interface/MEObject.h"

void SelectionMarks::Mark(MEObject& element) {
    // An element already marked ends the climb, because the call that marked it has gone on
    // through its holders.
    for (MEObject* marked = &element; !marked->selectionMarked_;) {
        marked->selectionMarked_ = true;
        MEObject* holder = marked->parent_;
        SelectionMarks* marks = holder ? holder->HeldMarks() : nullptr;
        // A parent that does not hold the element yet stays unmarked; Add carries the mark up
        // later.
        if (!marks || !marks->Holds(*marked)) return;
        marks->List(*marked);
        marked = holder;
    }
}

void SelectionMarks::Add(MEObject& child, MEObject& holder) {
    child.heldSlot_ = static_cast<int>(held_.size());
    child.markListed_ = false;
    held_.push_back(&child);
    if (child.selectionMarked_) {
        List(child);
        Mark(holder);
    }
}

void SelectionMarks::Remove(MEObject& child) {
    if (!Holds(child)) return;
    const auto slot = static_cast<size_t>(child.heldSlot_);
    MEObject* last = held_.back();
    // The last child fills the gap, so nothing shifts: with A, B, C held, removing A leaves C, B,
    // and C gets slot 0.
    held_[slot] = last;
    last->heldSlot_ = static_cast<int>(slot);
    held_.pop_back();
    // Must follow the move, since the child may itself be the last one, whose slot was just
    // rewritten.
    child.heldSlot_ = -1;
    if (child.markListed_) {
        std::erase(marked_, &child);
        child.markListed_ = false;
    }
}

// Leaves the children's own slots stale and does not touch them, as they may already be destroyed.
void SelectionMarks::Clear() {
    held_.clear();
    marked_.clear();
}

// A stale slot does no harm, because the pointer found there must be this very child.
bool SelectionMarks::Holds(const MEObject& child) const {
    const int slot = child.heldSlot_;
    return slot >= 0 && static_cast<size_t>(slot) < held_.size() &&
           held_[static_cast<size_t>(slot)] == &child;
}

void SelectionMarks::List(MEObject& child) {
    if (child.markListed_) return;
    child.markListed_ = true;
    marked_.push_back(&child);
}

void SelectionMarks::ForgetUnmarked() {
    std::erase_if(marked_, [](MEObject* child) {
        if (child->selectionMarked_) return false;
        child->markListed_ = false;
        return true;
    });
}

namespace {

// The children a container holds: a row's other than its symbols, every part of a compound.
std::vector<const MEObject*> ChildrenToHold(const MEObject& element) {
    const bool row = element.GetType() == ElementType::kSequence;
    std::vector<const MEObject*> children;
    for (int i = 0; i < element.GetChildCount(); ++i) {
        const MEObject* child = element.GetChild(i);
        if (!row || child->GetType() != ElementType::kSymbol) children.push_back(child);
    }
    return children;
}

}  // namespace

std::string SelectionMarks::Check(const MEObject& element) {
    if (element.GetCaret() != element.GetAnchor() && !element.selectionMarked_) {
        return "a row whose caret and anchor differ is not marked";
    }
    // The marks are only read here.
    const SelectionMarks* marks = const_cast<MEObject&>(element).HeldMarks();
    const std::vector<const MEObject*> children = ChildrenToHold(element);
    if (!marks) return children.empty() ? std::string() : "a container without marks";
    // Equal counts, with each expected child then found held, also rule out a leftover pointer.
    if (marks->held_.size() != children.size()) return "a container holds other children";
    for (const MEObject* child : children) {
        if (!marks->Holds(*child)) return "a container does not hold a child";
        if (child->selectionMarked_ && (!element.selectionMarked_ || !child->markListed_ ||
                                        std::find(marks->marked_.begin(), marks->marked_.end(),
                                                  child) == marks->marked_.end())) {
            return "a marked child is not listed by its marked holder";
        }
        std::string fault = Check(*child);
        if (!fault.empty()) return fault;
    }
    return {};
}
