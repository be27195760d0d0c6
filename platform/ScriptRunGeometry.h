#pragma once

#include <vector>

#include "platform/ScriptEngine.h"

// What a shaped run's glyphs say about its characters, the same for every engine.
namespace ScriptRunGeometry {

// One width per character: each cluster's advance spread over its characters (the first ones
// take the remainder), so that the widths add up to the run's width.
void LogicalWidths(const ShapedRun& run, std::vector<int>& widths);

// The number of characters of the run's first cluster (in logical order), and its advance.
int FirstClusterLength(const ShapedRun& run, int* advance);

// The x of the leading edge of character i (0 .. charCount), measured from the run's left
// edge: rising from 0 in a left-to-right run, falling from the width in a right-to-left one,
// and always within 0 .. width.
int CaretX(const ShapedRun& run, bool rtl, int i);
// CaretX of every character boundary 0 .. charCount at once.
void CaretEdges(const ShapedRun& run, bool rtl, std::vector<int>& edges);

// The visual order of runs with the given bidirectional levels (rule L2: from the highest
// level down to the lowest odd one, every maximal sequence at that level or above is
// reversed). order[k] is the logical index of the run shown k-th from the left.
void VisualOrder(const int* levels, int count, int* order);

}  // namespace ScriptRunGeometry
