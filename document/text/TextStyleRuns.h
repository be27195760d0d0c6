#pragma once

#include <vector>

#include "document/flow/Text.h"

// Positions inside the run-length array of character formats of a paragraph block. A symbol
// position on the boundary of two runs belongs to one of them by the rule the caller names.

namespace Editor {

struct RunPosition {
    // -1 when there are no runs.
    int index = -1;
    int offset = 0;
};

// The run that holds pos, a boundary belonging to the earlier run (pos 0: run 0 at offset 0);
// beyond every run, the last run at its end.
RunPosition RunEndingAt(const std::vector<TextStyle>& runs, int pos, RunHint from = {});

// The run that holds pos, a boundary belonging to the later run; beyond every run, the last run
// at its end.
RunPosition RunStartingAt(const std::vector<TextStyle>& runs, int pos, RunHint from = {});

// Cuts run index at an offset strictly inside it into two runs of the same format.
void CutRun(std::vector<TextStyle>& runs, int index, int offset);

// Makes pos a run boundary, cutting the run that holds it strictly inside; answers the index of
// the first run that starts at or after pos (the run count when none does).
int BoundaryAt(std::vector<TextStyle>& runs, int pos);

// Two runs of one format: the same font and colour, as the stored form tells them apart.
bool SameRunFormat(const TextStyle& a, const TextStyle& b);

// Joins each run of [first + 1, last] with the run before it when both have one format, so that
// a block holds the same runs however its content was put together (pasted, joined, restored by
// undo). Indices outside the runs are clamped.
void JoinRunsOfOneFormat(std::vector<TextStyle>& runs, int first, int last);

}  // namespace Editor
