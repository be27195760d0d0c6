#include "convert/TexPendingEdits.h"

#include <algorithm>
#include <iterator>

namespace {

// The first change that starts after the position.
template <typename Edits>
auto FirstStartingAfter(Edits& edits, int32_t position) {
    return std::upper_bound(edits.begin(), edits.end(), position,
                            [](int32_t at, const auto& edit) { return at < edit.start; });
}

}  // namespace

void TeXPendingEdits::Replace(int32_t start, int32_t end, std::u16string_view replacement) {
    const Edit edit{start, end, replacements_.size(), replacement.size()};
    replacements_ += replacement;
    // Nearly always after every change so far.
    if (edits_.empty() || edits_.back().start <= start)
        edits_.push_back(edit);
    else
        edits_.insert(FirstStartingAfter(edits_, start), edit);
}

bool TeXPendingEdits::EndsWithAt(int32_t position, std::u16string_view keyword) const {
    if (position < 0 || static_cast<size_t>(position) > text_->size()) return false;
    // The characters before the position, the last first, through the changes behind it.
    std::u16string tail;
    int32_t at = position;
    auto behind = FirstStartingAfter(edits_, position);
    while (tail.size() < keyword.size()) {
        while (behind != edits_.begin() && std::prev(behind)->end > at) --behind;
        const int32_t unchangedFrom = behind == edits_.begin() ? 0 : std::prev(behind)->end;
        while (at > unchangedFrom && tail.size() < keyword.size())
            tail.push_back((*text_)[static_cast<size_t>(--at)]);
        if (tail.size() == keyword.size() || behind == edits_.begin()) break;
        --behind;
        const std::u16string_view replacement = ReplacementOf(*behind);
        for (auto ch = replacement.rbegin(); ch != replacement.rend(); ++ch) {
            if (tail.size() == keyword.size()) break;
            tail.push_back(*ch);
        }
        at = behind->start;
    }
    return tail.size() == keyword.size() &&
           std::equal(keyword.rbegin(), keyword.rend(), tail.begin());
}

void TeXPendingEdits::Apply(std::u16string& text, int32_t& position) {
    if (edits_.empty()) return;
    std::u16string changed;
    int64_t shift = 0;
    for (const Edit& edit : edits_)
        shift += static_cast<int64_t>(edit.length) - (edit.end - edit.start);
    changed.reserve(static_cast<size_t>(static_cast<int64_t>(text.size()) + shift));
    shift = 0;
    bool positionMoved = false;
    int32_t copied = 0;
    for (const Edit& edit : edits_) {
        changed.append(text, static_cast<size_t>(copied), static_cast<size_t>(edit.start - copied));
        const auto length = static_cast<int32_t>(edit.length);
        if (!positionMoved && edit.end > position) {
            // The first change not wholly behind the position.
            const int32_t into = std::clamp(position - edit.start, 0, length);
            position = static_cast<int32_t>(std::min<int64_t>(position, edit.start) + shift) + into;
            positionMoved = true;
        }
        changed += ReplacementOf(edit);
        shift += length - (edit.end - edit.start);
        copied = edit.end;
    }
    changed.append(text, static_cast<size_t>(copied));
    if (!positionMoved) position = static_cast<int32_t>(position + shift);
    text = std::move(changed);
    edits_.clear();
    replacements_.clear();
}
