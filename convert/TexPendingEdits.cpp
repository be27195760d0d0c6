/*
 * Builds the result of many replacements beside the source text, so that Replace mostly just
 * appends. The built string covers the source up to taken_, and each list entry ties a source
 * range to its place in that string. ChangedOffset translates a source position through the list,
 * and the other methods rest on it. Apply adds the untouched tail, hands the result back and
 * resets the state.
 */
#include "convert/TexPendingEdits.h"

#include <algorithm>
#include <iterator>

namespace {

// The first change that starts after the position.
template <typename Changes>
auto FirstStartingAfter(Changes& changes, int32_t position) {
    return std::upper_bound(changes.begin(), changes.end(), position,
                            [](int32_t at, const auto& change) { return at < change.start; });
}

}  // namespace

// With [2, 4) of "abcdef" replaced by "X", the built text is "abX" and taken_ is 4. Position 5
// gives 3 + 1 = 4, position 3 gives min(2 + 1, 3) = 3, and position 1, before the first change,
// stays 1.
int32_t TeXPendingEdits::ChangedOffset(int32_t position) const {
    if (position >= taken_) return static_cast<int32_t>(changed_.size()) + (position - taken_);
    const auto after = FirstStartingAfter(changes_, position);
    if (after == changes_.begin()) return position;
    const Change& change = *std::prev(after);
    if (position >= change.end) return change.changedEnd + (position - change.end);
    // Within a change: as far into its replacement, at most to its end.
    return std::min(change.changedStart + (position - change.start), change.changedEnd);
}

void TeXPendingEdits::Replace(int32_t start, int32_t end, std::u16string_view replacement) {
    const auto length = static_cast<int32_t>(replacement.size());
    if (start >= taken_) {
        // Nearly always: after every change so far.
        if (changed_.empty()) changed_.reserve(text_->size());
        changed_.append(*text_, static_cast<size_t>(taken_), static_cast<size_t>(start - taken_));
        const auto changedStart = static_cast<int32_t>(changed_.size());
        changed_ += replacement;
        changes_.push_back({start, end, changedStart, changedStart + length});
        taken_ = end;
        return;
    }
    // Behind the last change, in text taken over unchanged: the changed text after it moves.
    const int32_t changedStart = ChangedOffset(start);
    // The range is as long here as in the source, because no other change touches it.
    changed_.replace(static_cast<size_t>(changedStart), static_cast<size_t>(end - start),
                     replacement);
    const int32_t shift = length - (end - start);
    const auto at = changes_.insert(FirstStartingAfter(changes_, start),
                                    {start, end, changedStart, changedStart + length});
    // Only the entries after the new one move; taken_ stays, since it counts source characters.
    for (auto later = std::next(at); later != changes_.end(); ++later) {
        later->changedStart += shift;
        later->changedEnd += shift;
    }
}

bool TeXPendingEdits::EndsWithAt(int32_t position, std::u16string_view keyword) const {
    if (position < 0 || static_cast<size_t>(position) > text_->size()) return false;
    const auto count = static_cast<int32_t>(keyword.size());
    // The changed text up to the position: what is built of it, then the text not taken yet.
    const int32_t fromText = std::clamp(position - taken_, 0, count);
    // With taken_ 4, position 6 and a keyword of five characters, the last two are compared in the
    // source and the first three at the end of changed_.
    const int32_t builtEnd =
        position >= taken_ ? static_cast<int32_t>(changed_.size()) : ChangedOffset(position);
    const int32_t fromBuilt = count - fromText;
    if (fromBuilt > builtEnd) return false;
    const std::u16string_view built(changed_);
    const std::u16string_view text(*text_);
    return built.substr(static_cast<size_t>(builtEnd - fromBuilt),
                        static_cast<size_t>(fromBuilt)) ==
               keyword.substr(0, static_cast<size_t>(fromBuilt)) &&
           text.substr(static_cast<size_t>(position - fromText), static_cast<size_t>(fromText)) ==
               keyword.substr(static_cast<size_t>(fromBuilt));
}

void TeXPendingEdits::Apply(std::u16string& text, int32_t& position) {
    if (changes_.empty()) return;
    // The position is translated while the list still stands, and the tail is read before the text
    // is overwritten.
    position = ChangedOffset(position);
    changed_.append(text, static_cast<size_t>(taken_));
    text = std::move(changed_);
    // A moved-from string has no promised content, and Replace tests for an empty one.
    changed_.clear();
    changes_.clear();
    taken_ = 0;
}
