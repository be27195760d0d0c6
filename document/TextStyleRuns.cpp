/*
 * Finds the style run that holds a text position by walking from the front and subtracting run
 * lengths, and splits runs so that one begins exactly there. Two lookups differ only in which side
 * of a run boundary they choose.
 */
#include "document/TextStyleRuns.h"

namespace Editor {

// At a boundary the earlier run wins: with lengths 3 and 4, position 3 gives run 0, offset 3. A
// position past the text is clamped to the last run's end.
RunPosition RunEndingAt(const std::vector<TextStyle>& runs, int pos) {
    const int count = static_cast<int>(runs.size());
    if (count == 0) return {};
    int i = 0;
    while (i + 1 < count && pos > runs[static_cast<size_t>(i)].length) {
        pos -= runs[static_cast<size_t>(i)].length;
        ++i;
    }
    const int length = runs[static_cast<size_t>(i)].length;
    return {i, pos < length ? pos : length};
}

// At a boundary the later run wins: with lengths 3 and 4, position 3 gives run 1, offset 0.
RunPosition RunStartingAt(const std::vector<TextStyle>& runs, int pos) {
    const int count = static_cast<int>(runs.size());
    if (count == 0) return {};
    int i = 0;
    while (i + 1 < count && pos >= runs[static_cast<size_t>(i)].length) {
        pos -= runs[static_cast<size_t>(i)].length;
        ++i;
    }
    const int length = runs[static_cast<size_t>(i)].length;
    return {i, pos < length ? pos : length};
}

// Both halves keep the style and the total length stays the same; indices after the cut grow by
// one. The offset must lie strictly inside the run, or one half is empty.
void CutRun(std::vector<TextStyle>& runs, int index, int offset) {
    TextStyle second = runs[static_cast<size_t>(index)];
    second.length -= offset;
    runs[static_cast<size_t>(index)].length = offset;
    runs.insert(runs.begin() + index + 1, second);
}

// Returns the index of the run that begins at pos, cutting only when needed. Lengths 3 and 4 with
// pos 5 become 3, 2, 2 and the answer is 2; at the text's end it is the run count.
int BoundaryAt(std::vector<TextStyle>& runs, int pos) {
    const RunPosition at = RunStartingAt(runs, pos);
    if (at.index < 0) return 0;
    const int length = runs[static_cast<size_t>(at.index)].length;
    if (at.offset == 0) return at.index;
    if (at.offset >= length) return at.index + 1;
    CutRun(runs, at.index, at.offset);
    return at.index + 1;
}

}  // namespace Editor
