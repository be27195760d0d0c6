// Find, compare and hash of rows.
#include <cstdint>

#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"

// Children are told apart by address, not by content. An element that is not in this row gives the
// count as its index and no previous child.
MESequence::ChildPlace MESequence::FindChild(const MEObject* element) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (children_[static_cast<size_t>(i)].get() == element) return {i, GetAt(i - 1)};
    }
    return {GetCount(), nullptr};
}

// While Measure runs, measuring_ holds the index of the child being measured, so that child learns
// its predecessor without a search through the row. At other times it is -1 and the row is
// searched.
const MEObject* MESequence::ChildBefore(const MEObject* element) const {
    if (measuring_ >= 0 && GetAt(measuring_) == element) return GetAt(measuring_ - 1);
    return FindChild(element).previous;
}

// The place i is a gap between children: a forward match begins there and a backward one ends
// there. With a pattern of 2 and i = 5, forward compares children 5 and 6, backward 3 and 4. An
// empty pattern matches at once. Only symbols heed matchCase; other elements must be the same
// exactly.
bool MESequence::MatchAt(const MESequence& pattern, bool forward, bool matchCase, bool select,
                         int i) {
    const int m = pattern.GetCount();
    if (m > GetCount()) return false;
    const int start = forward ? i : i - m;
    if (start < 0 || start + m > GetCount()) return false;
    for (int k = 0; k < m; ++k) {
        const MEObject& child = *children_[static_cast<size_t>(start + k)];
        const MEObject& wanted = *pattern.children_[static_cast<size_t>(k)];
        const bool same = child.GetType() == ElementType::kSymbol ? child.Matches(wanted, matchCase)
                                                                  : !child.IsDifferent(wanted);
        if (!same) return false;
    }
    // The caret ends on the side the search is heading for, so a further search from the caret
    // goes on past this match.
    if (select) {
        ResetSelection();
        anchor_ = forward ? start : start + m;
        PlaceCaret(forward ? start + m : start);
    }
    return true;
}

// Going forward, a match starting at gap i is tried before the search enters child i. Going
// backward the order is reversed, as child i lies to the right of the gap.
MEObject* MESequence::FindNext(const MEObject& pattern, bool forward, bool matchCase, bool select,
                               bool fromCaret) {
    const auto* patternRow = dynamic_cast<const MESequence*>(&pattern);
    const int step = forward ? 1 : -1;
    const int s = fromCaret ? caret_ : (forward ? 0 : GetCount());
    for (int i = s; i >= 0 && i <= GetCount(); i += step) {
        if (forward && patternRow && MatchAt(*patternRow, forward, matchCase, select, i)) {
            return this;
        }
        if (i < GetCount()) {
            MEObject& child = *children_[static_cast<size_t>(i)];
            // The child at the starting place keeps its caret, so that a search from the caret can
            // resume inside it. Those reached later are entered from their near end, even when
            // select is off.
            if (i != s) {
                if (forward) {
                    child.CaretToStart();
                } else {
                    child.CaretToEnd();
                }
            }
            if (MEObject* found = child.FindNext(pattern, forward, matchCase, select, fromCaret)) {
                if (!select) return found;
                if (pattern.IsEqual(child)) {
                    // The whole child matches: select it.
                    ResetSelection();
                    caret_ = forward ? i + 1 : i;
                    PlaceAnchor(forward ? i : i + 1);
                } else {
                    // The caret path leads into the child where the match lies.
                    caret_ = anchor_ = i;
                }
                return found;
            }
        }
        if (!forward && patternRow && MatchAt(*patternRow, forward, matchCase, select, i)) {
            return this;
        }
    }
    return nullptr;
}

// Depth first: a child is tested before its own descendants, and this row itself is not tested.
MEObject* MESequence::FindFirstOfType(int type) {
    for (auto& child : children_) {
        if (child->GetType() == type) return child.get();
        if (MEObject* found = child->FindFirstOfType(type)) return found;
    }
    return nullptr;
}

// The child at the caret answers first, so asking for a sequence gives the innermost row on the
// caret's path.
MEObject* MESequence::GetActiveOfType(int type) {
    if (MEObject* child = GetAt(caret_)) {
        if (MEObject* found = child->GetActiveOfType(type)) return found;
    }
    return type == ElementType::kSequence ? this : nullptr;
}

bool MESequence::IsEqual(const MEObject& other) const {
    const auto* row = dynamic_cast<const MESequence*>(&other);
    if (!row || row->GetCount() != GetCount()) return false;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->IsDifferent(*row->children_[i])) return false;
    }
    return true;
}

// Both rows must have the same length; finding a pattern within a longer row is left to MatchAt.
bool MESequence::Matches(const MEObject& pattern, bool matchCase) const {
    const auto* row = dynamic_cast<const MESequence*>(&pattern);
    if (!row || row->GetCount() != GetCount()) return false;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->Matches(*row->children_[i], matchCase)) return false;
    }
    return true;
}

int MESequence::ComputeHash() const {
    // Unsigned, so that the sum wraps at 32 bits as it is meant to.
    uint32_t hash = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        // The weights run 3, 7, 11 and repeat, which makes the order count: hashes 98 and 99 give
        // 987, but 99 and 98 give 983. Children three places apart share a weight.
        const uint32_t weight = 3u + 4u * static_cast<uint32_t>(i % 3);
        hash += static_cast<uint32_t>(children_[i]->ComputeHash()) * weight;
    }
    return static_cast<int>(hash);
}
