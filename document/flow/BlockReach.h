#pragma once

#include <algorithm>
#include <climits>

namespace Editor {

// The blocks of a layout that a pass over them has to visit: those the caret or the anchor
// reached since the pass last ran. Keystrokes then cost the same in a long document as in a
// short one, where a pass over every block would grow with it. Insertions and removals of blocks
// shift the range so that it keeps naming the same blocks.
class BlockReach {
public:
    // A new layout's blocks are all unvisited.
    BlockReach() = default;

    void Include(int index) {
        lo_ = std::min(lo_, index);
        hi_ = std::max(hi_, index);
    }
    void IncludeAll() { all_ = true; }
    // After a pass: nothing left to visit.
    void Clear() {
        lo_ = INT_MAX;
        hi_ = INT_MIN;
        all_ = false;
    }
    // count blocks arrived at index: later ones move up, the new ones are reached.
    void Inserted(int index, int count) {
        if (hi_ >= index) hi_ += count;
        if (lo_ >= index && lo_ != INT_MAX) lo_ += count;
        for (int i = 0; i < count; ++i) Include(index + i);
    }
    // The block at index left: later ones move down.
    void Removed(int index) {
        if (hi_ >= index && hi_ != INT_MIN) --hi_;
        if (lo_ > index && lo_ != INT_MAX) --lo_;
        if (hi_ < lo_) Clear();
    }
    // The reached blocks among count; false when none.
    bool Reached(int count, int* first, int* last) const {
        if (count <= 0 || (!all_ && lo_ > hi_)) return false;
        *first = all_ ? 0 : std::clamp(lo_, 0, count - 1);
        *last = all_ ? count - 1 : std::clamp(hi_, 0, count - 1);
        return true;
    }
    // The reached blocks among count, together with the blocks at a and b; false when none.
    bool Bounds(int count, int a, int b, int* first, int* last) const {
        if (count <= 0) return false;
        if (all_) {
            *first = 0;
            *last = count - 1;
            return true;
        }
        *first = std::clamp(std::min({lo_, a, b}), 0, count - 1);
        *last = std::clamp(std::max({hi_, a, b}), 0, count - 1);
        return true;
    }

private:
    int lo_ = INT_MAX;
    int hi_ = INT_MIN;
    bool all_ = true;
};

// The reaches of one layout, one per pass that drains its own.
struct BlockReaches {
    BlockReach selection;  // may hold a selection or an active object: drained by a collapse
    BlockReach settle;     // objects' selection may be unsettled: drained by the paint's pass
    void Include(int index) {
        selection.Include(index);
        settle.Include(index);
    }
    void IncludeAll() {
        selection.IncludeAll();
        settle.IncludeAll();
    }
    void Inserted(int index, int count) {
        selection.Inserted(index, count);
        settle.Inserted(index, count);
    }
    void Removed(int index) {
        selection.Removed(index);
        settle.Removed(index);
    }
};

// The paint's passes a block asks for again, as a bit set.
enum DuePass : int { kLayoutDue = 1, kMeasureDue = 2, kFitDue = 4, kAllPassesDue = 7 };

// The blocks of a layout that a paint's pass has to visit because they told their layout that
// they changed since the pass last ran: laid out again, their objects measured, their columns
// fitted. A block that asks nothing stands as the pass left it, so that a key costs the same in
// a long document as in a short one. New blocks are due for every pass; a block that leaves
// makes the one now at its place due for layout, as the blocks after it move up.
struct DuePasses {
    BlockReach layout;
    BlockReach measure;
    BlockReach fit;
    void Include(int index, int passes) {
        if (passes & kLayoutDue) layout.Include(index);
        if (passes & kMeasureDue) measure.Include(index);
        if (passes & kFitDue) fit.Include(index);
    }
    void IncludeAll() {
        layout.IncludeAll();
        measure.IncludeAll();
        fit.IncludeAll();
    }
    void Inserted(int index, int count) {
        layout.Inserted(index, count);
        measure.Inserted(index, count);
        fit.Inserted(index, count);
    }
    void Removed(int index) {
        layout.Removed(index);
        measure.Removed(index);
        fit.Removed(index);
        layout.Include(index);
    }
};

// The caret or anchor block index of a layout: every block it leaves or arrives at is reached.
class ReachingIndex {
public:
    explicit ReachingIndex(BlockReaches* reaches) : reaches_(reaches) {}
    ReachingIndex(const ReachingIndex&) = delete;
    // Assignment takes the other's value, never its reaches.
    ReachingIndex& operator=(const ReachingIndex& other) { return *this = other.value_; }
    ReachingIndex& operator=(int value) {
        reaches_->Include(value_);
        reaches_->Include(value);
        value_ = value;
        return *this;
    }
    operator int() const { return value_; }
    ReachingIndex& operator+=(int delta) { return *this = value_ + delta; }
    ReachingIndex& operator-=(int delta) { return *this = value_ - delta; }
    ReachingIndex& operator++() { return *this = value_ + 1; }
    ReachingIndex& operator--() { return *this = value_ - 1; }
    void Swap(ReachingIndex& other) {
        const int mine = value_;
        *this = other.value_;
        other = mine;
    }

private:
    BlockReaches* reaches_;
    int value_ = 0;
};

}  // namespace Editor
