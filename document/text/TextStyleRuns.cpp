/*
 * Finds, cuts and joins runs in an array where each run stores only its length, so a position is
 * resolved by subtracting lengths, from the front or from a hint. BoundaryAt builds on
 * RunStartingAt and CutRun. Cutting and joining both shift the indices of later runs.
 */
#include "document/text/TextStyleRuns.h"

#include <algorithm>

#include "platform/LogFont.h"

namespace Editor {

RunPosition RunEndingAt(const std::vector<TextStyle>& runs, int pos, RunHint from) {
    const int count = static_cast<int>(runs.size());
    if (count == 0) return {};
    int i = from.index < count ? from.index : 0;
    // The walk only moves forward, so the hint must name a run that starts at or before pos.
    if (i > 0) pos -= from.start;
    // With lengths 3 and 4, pos 3 stays in run 0 at offset 3, while RunStartingAt gives run 1 at
    // offset 0.
    while (i + 1 < count && pos > runs[static_cast<size_t>(i)].length) {
        pos -= runs[static_cast<size_t>(i)].length;
        ++i;
    }
    const int length = runs[static_cast<size_t>(i)].length;
    return {i, pos < length ? pos : length};
}

RunPosition RunStartingAt(const std::vector<TextStyle>& runs, int pos, RunHint from) {
    const int count = static_cast<int>(runs.size());
    if (count == 0) return {};
    int i = from.index < count ? from.index : 0;
    if (i > 0) pos -= from.start;
    while (i + 1 < count && pos >= runs[static_cast<size_t>(i)].length) {
        pos -= runs[static_cast<size_t>(i)].length;
        ++i;
    }
    const int length = runs[static_cast<size_t>(i)].length;
    return {i, pos < length ? pos : length};
}

void CutRun(std::vector<TextStyle>& runs, int index, int offset) {
    TextStyle second = runs[static_cast<size_t>(index)];
    second.length -= offset;
    runs[static_cast<size_t>(index)].length = offset;
    runs.insert(runs.begin() + index + 1, second);
}

int BoundaryAt(std::vector<TextStyle>& runs, int pos) {
    const RunPosition at = RunStartingAt(runs, pos);
    if (at.index < 0) return 0;
    const int length = runs[static_cast<size_t>(at.index)].length;
    if (at.offset == 0) return at.index;
    // Only a pos at or past the end of the last run gets here, so this is the run count.
    if (at.offset >= length) return at.index + 1;
    CutRun(runs, at.index, at.offset);
    return at.index + 1;
}

bool SameRunFormat(const TextStyle& a, const TextStyle& b) {
    return a.color == b.color && SameLogFont(a.font, b.font);
}

void JoinRunsOfOneFormat(std::vector<TextStyle>& runs, int first, int last) {
    const int count = static_cast<int>(runs.size());
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    if (first >= last) return;
    // One pass over the range, moving each kept run down behind the last kept one.
    int kept = first;
    for (int i = first + 1; i <= last; ++i) {
        TextStyle& run = runs[static_cast<size_t>(i)];
        TextStyle& previous = runs[static_cast<size_t>(kept)];
        if (SameRunFormat(previous, run)) {
            previous.length += run.length;
        } else if (++kept != i) {
            runs[static_cast<size_t>(kept)] = run;
        }
    }
    // Formats A, A, B with lengths 2, 3, 4 end with kept at 1: A of 5, B of 4, and the leftover
    // third slot is erased.
    runs.erase(runs.begin() + kept + 1, runs.begin() + last + 1);
}

}  // namespace Editor
