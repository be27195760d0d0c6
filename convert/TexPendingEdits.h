#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The changes the prepare pass makes to one text, held back until the pass over that text ends
// and then made in one sweep: made in place, each change would move all the text after it, and a
// text full of changes would take time quadratic in its length.
//
// The pass may read on past a held-back change, because the parse only ever changes what lies at
// or after its position and then moves on; what it reads back, the few characters before its
// position, it reads through the changes (EndsWithAt). Positions stay those of the unchanged
// text until Apply.
class TeXPendingEdits {
public:
    // The changes of the text, inside those of the text whose pass is under way around it.
    TeXPendingEdits(const std::u16string& text, TeXPendingEdits* outer)
        : text_(&text), outer_(outer) {}

    const std::u16string* Text() const { return text_; }
    TeXPendingEdits* Outer() const { return outer_; }

    // [start, end) of the text becomes the replacement; ranges never overlap.
    void Replace(int32_t start, int32_t end, std::u16string_view replacement);
    // Whether the text as changed so far ends with the keyword before the position.
    bool EndsWithAt(int32_t position, std::u16string_view keyword) const;
    // Makes the changes in the text (the one they were held for); the position moves with them.
    void Apply(std::u16string& text, int32_t& position);

private:
    // A change; its replacement lies in the shared store.
    struct Edit {
        int32_t start = 0;
        int32_t end = 0;
        size_t from = 0;
        size_t length = 0;
    };
    std::u16string_view ReplacementOf(const Edit& edit) const {
        return std::u16string_view(replacements_).substr(edit.from, edit.length);
    }

    const std::u16string* text_;
    TeXPendingEdits* outer_;
    // By position.
    std::vector<Edit> edits_;
    std::u16string replacements_;
};
