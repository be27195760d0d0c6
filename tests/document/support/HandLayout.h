#pragma once

#include <vector>

#include "document/flow/Text.h"

namespace Editor {
class Layout;
}

namespace documenttest {

// A paragraph block whose lines and runs a test sets, as a layout pass would leave them.
class HandLaidText : public Editor::Text {
public:
    using Text::Text;
    void SetLayout(std::vector<TLineInfo> lines, std::unique_ptr<TRunInfo> runs);
    std::vector<TLineInfo>& Lines() { return lines_; }
};

// Replaces the paragraph block at index with a HandLaidText holding its content, and lays it out
// by hand: runs of the given lengths over the symbols, each copying the style it falls in (its
// length too) with the level of its first symbol in its analysis, and lines that take the given
// numbers of runs, 20 pixels high, 10 wide per symbol; a closing line follows when the block
// is empty or ends with a paragraph end. A line whose last run is a paragraph end ends that
// paragraph. For tests of the layout cache until blocks lay themselves out.
HandLaidText* LayOutByHand(Editor::Layout& layout, int index, const std::vector<int>& runLengths,
                           const std::vector<int>& runsPerLine);

}  // namespace documenttest
