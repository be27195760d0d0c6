#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <deque>

// The changes the prepare pass makes to one text, built into a new text as the pass goes: made in
// place, each change would move all the text after it, and a text full of changes would take time
// quadratic in its length.
//
// The pass reads on in the unchanged text past each change, because the parse only ever changes
// what lies at or after its position and then moves on; what it reads back, the few characters
// before its position, it reads through the changes (EndsWithAt). Positions stay those of the
// unchanged text until Apply.
class TeXPendingEdits {
public:
    // The changes of the text, inside those of the text whose pass is under way around it.
    TeXPendingEdits(const std::u16string& text, TeXPendingEdits* outer)
        : text_(&text), outer_(outer) {}

    const std::u16string* Text() const { return text_; }
    TeXPendingEdits* Outer() const { return outer_; }

    // [start, end) of the text becomes the replacement; ranges never overlap, and a range
    // behind the last one (rare) lies where the text is still unchanged.
    void Replace(int32_t start, int32_t end, std::u16string_view replacement);
    // Whether the text as changed so far ends with the keyword before the position.
    bool EndsWithAt(int32_t position, std::u16string_view keyword) const;
    // The text becomes the changed text (it must be the one the changes were made to); the
    // position moves with the changes.
    void Apply(std::u16string& text, int32_t& position);

private:
    // Where a change lies in the text and in the changed text.
    struct Change {
        int32_t start = 0;
        int32_t end = 0;
        int32_t changedStart = 0;
        int32_t changedEnd = 0;
    };
    // Where a position of the text lies in the changed text, the part not built yet included.
    int32_t ChangedOffset(int32_t position) const;

    const std::u16string* text_;
    TeXPendingEdits* outer_;
    // The changed text, as far as the text has been taken into it.
    std::u16string changed_;
    int32_t taken_ = 0;
    // By position; in blocks, so that a long list is never moved as it grows.
    std::deque<Change> changes_;
};
