#include <algorithm>

#include "document/flow/Text.h"
// The record of which laid-out lines edits touched, consumed by the next relayout.

namespace Editor {

void Text::AddDirtyRange(int first, int last, int delta) {
    auto& ranges = dirtyRanges_;
    const int n = static_cast<int>(ranges.size());
    // A range ending right before the new one merges with it; one starting right after stays.
    int i = 0;
    while (i < n && ranges[static_cast<size_t>(i)].lastLine + 1 < first) ++i;
    if (i < n) {
        first = std::min(first, ranges[static_cast<size_t>(i)].firstLine);
        int j = i;
        while (j < n && ranges[static_cast<size_t>(j)].lastLine <= last) ++j;
        if (j < n) {
            if (last < ranges[static_cast<size_t>(j)].firstLine) {
                --j;
            } else {
                last = ranges[static_cast<size_t>(j)].lastLine;
            }
        } else {
            j = n - 1;
        }
        for (int k = i; k <= j; ++k) delta += ranges[static_cast<size_t>(k)].symbolDelta;
        if (j >= i) ranges.erase(ranges.begin() + i, ranges.begin() + j + 1);
    }
    ranges.insert(ranges.begin() + i, TRecalcedInfo{first, last, delta});
}

void Text::AddDirtyLines(int line, int delta) {
    if (line < 0) return;
    const int count = GetLineCount();
    const int start = std::max(line - 1, 0);
    int end = line;
    while (end < count && !lines_[static_cast<size_t>(end)].endsParagraph) ++end;
    end = std::clamp(end + 1, 0, std::max(count - 1, 0));
    AddDirtyRange(start, end, delta);
    Invalidate(0);
}

void Text::AddDirtyPosition(int pos, int delta) {
    // The first line whose end position is at or after pos (the line count when none).
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), pos,
                                     [](const TLineInfo& line, int p) { return line.endPos < p; });
    AddDirtyLines(static_cast<int>(at - lines_.begin()), delta);
}

void Text::Invalidate(int deep) {
    upToDate_ = 0;
    NotePassesDue(kLayoutDue);
    // The edits of the block keep the selection memo in step themselves; a deep invalidation
    // comes from outside and may have changed any object.
    if (deep) ForgetObjectSelection();
}

void Text::DropLayout() {
    lines_.clear();
    ForgetLineCaches();
    FreeRunList();
    dirtyRanges_.clear();
    upToDate_ = 0;
    NotePassesDue(kLayoutDue);
    ForgetObjectSelection();
}

void Text::ClearDirtyRanges() {
    dirtyRanges_.clear();
    Invalidate(0);
}

}  // namespace Editor
