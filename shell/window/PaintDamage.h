#pragma once

#include <optional>
#include <vector>

#include "shell/window/PaintView.h"

namespace Editor {
class Layout;
class LayoutElement;
}  // namespace Editor

// Where the view can show something new after an edit, so that a key repaints the rows it
// changed and not the whole window. A view is described, once laid out, by its placement and by
// the blocks that meet it; a block that stands where it stood, with its height, and that no caret
// or anchor was in before or after, draws as it drew.
struct ViewSnapshot {
    struct Block {
        const Editor::LayoutElement* block = nullptr;
        int top = 0;
        int height = 0;
    };

    bool valid = false;
    int scrollY = 0;
    int pageOffsetX = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    // A selection across blocks is drawn over the blocks between its ends: a view with one is
    // never compared. A selection within a block is drawn by that block alone.
    bool selection = false;
    const Editor::LayoutElement* caretBlock = nullptr;
    const Editor::LayoutElement* anchorBlock = nullptr;
    // The blocks of the document body that meet the view, top to bottom.
    std::vector<Block> blocks;

    // The lines of the caret's paragraph block that meet the view, with the block's symbol count
    // and the caret's and the anchor's places in it. No block when the caret is in no paragraph
    // block, or in an object of one, whose changes move no symbol.
    struct Line {
        int top = 0;
        int height = 0;
        int start = 0;
        int end = 0;  // the last symbol, included
        int startX = 0;
        int endX = 0;
        int ascent = 0;
        int endsParagraph = 0;
    };
    struct CaretText {
        const Editor::LayoutElement* block = nullptr;
        int symbols = 0;
        int caret = 0;
        int anchor = 0;
        std::vector<Line> lines;
    };
    CaretText caretText;
};

// Rows [top, bottom) of the view; empty when top >= bottom.
struct RowBand {
    int top = 0;
    int bottom = 0;
    bool IsEmpty() const { return top >= bottom; }
};

// The view as the layout stands now, laid out for this placement.
ViewSnapshot TakeViewSnapshot(Editor::Layout& layout, const ViewPlacement& view);

// The rows that may show otherwise in `after` than in `before`: the rows of each block a caret
// or an anchor was in, and from the first block that came, went or moved down to the view's
// bottom. In the caret's paragraph block only the lines that hold what lies between the carets
// before and after count, with those that moved: a line wholly before that stretch, or wholly
// after it, that stands where it stood with its symbols and its extent, draws as it drew. Nothing
// when the whole view must be drawn: no earlier view, another placement, or a selection across
// blocks before or after.
std::optional<RowBand> DamagedRows(const ViewSnapshot& before, const ViewSnapshot& after);
