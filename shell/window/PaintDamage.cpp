/*
 * Finds the rows of the window to repaint by comparing a snapshot taken before a change with one
 * taken after it. TakeViewSnapshot records the placement of the view, the visible blocks and the
 * visible lines of the caret's text block. DamagedRows returns no value when two snapshots cannot
 * be compared, an empty band when nothing visible changed, and otherwise a single band spanning
 * all the changed rows. It uses block pointers as identities and does not read through them.
 */
#include "shell/window/PaintDamage.h"

#include <algorithm>
#include <climits>

#include "document/flow/Layout.h"
#include "document/flow/LayoutElement.h"
#include "document/flow/Text.h"

namespace {

// Rows that grow to take in others; clamped to the view at the end.
struct Rows {
    // Starts inverted, so that the first Include sets both ends and rows that took in nothing
    // count as empty.
    int64_t top = INT64_MAX;
    int64_t bottom = INT64_MIN;

    void Include(int64_t from, int64_t to) {
        top = std::min(top, from);
        bottom = std::max(bottom, to);
    }
    bool IsEmpty() const { return top >= bottom; }
};

// The first of the lines, standing top to bottom, that ends below row 0.
template <class Bottom>
int FirstBelowTop(int count, Bottom bottom) {
    // Binary search, which needs bottoms that do not decrease. Bottoms of -20, 0 and 20 give index
    // 2, as a line ending at row 0 shows nothing; count is returned when no line reaches into the
    // view.
    int first = 0;
    int last = count;
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (bottom(middle) <= 0) {
            first = middle + 1;
        } else {
            last = middle;
        }
    }
    return first;
}

ViewSnapshot::CaretText TakeCaretText(Editor::Layout& layout, const Editor::LayoutElement* block,
                                      int clientHeight) {
    ViewSnapshot::CaretText shot;
    // The type test has to come before the static_cast below. While an object is active no lines
    // are recorded.
    if (!block || block->GetType() != Editor::kTextBlock || layout.GetActiveObject()) return shot;
    const auto& text = static_cast<const Editor::Text&>(*block);
    shot.block = block;
    shot.symbols = text.GetSymbolCount();
    text.GetCaretAndAnchor(&shot.caret, &shot.anchor);
    const int count = text.GetLineCount();
    for (int k = FirstBelowTop(count, [&](int i) { return text.GetLineBottom(i); }); k < count;
         ++k) {
        const int top = text.GetLineTop(k);
        // Lines stand top to bottom, so the ones after this are below the view too.
        if (top >= clientHeight) break;
        const Editor::Text::TLineInfo& line = text.GetLine(k);
        shot.lines.push_back({top, text.GetLineHeight(k), text.GetLineStart(k), line.endPos,
                              line.startX, line.endX, line.ascent, line.endsParagraph});
    }
    return shot;
}

// The rows of the caret's paragraph block whose lines changed; nothing when the caret was not in
// the same paragraph block before and after.
std::optional<Rows> ChangedLines(const ViewSnapshot::CaretText& before,
                                 const ViewSnapshot::CaretText& after) {
    if (!before.block || before.block != after.block) return std::nullopt;
    // What the key changed lies between the first caret place and the last, counted from the
    // end where the text after them stayed as it was.
    const int first = std::min({before.caret, before.anchor, after.caret, after.anchor});
    // Typing one symbol at place 4 of 10 moves the caret to 5 of 11: first is 4, kept is 6,
    // changedEnd is 5 and shift is 1. A later line now at 6 to 11 then matches the one that was at
    // 5 to 10.
    const int kept = std::max(0, std::min(before.symbols - std::max(before.caret, before.anchor),
                                          after.symbols - std::max(after.caret, after.anchor)));
    const int changedEnd = after.symbols - kept;
    const int shift = after.symbols - before.symbols;
    using Line = ViewSnapshot::Line;
    const auto stands = [&](const Line& was, const Line& now) {
        if (was.top != now.top || was.height != now.height || was.startX != now.startX ||
            was.endX != now.endX || was.ascent != now.ascent ||
            was.endsParagraph != now.endsParagraph) {
            return false;
        }
        // A line wholly before the change must hold the same positions; one that ends exactly at
        // first is treated as changed.
        if (now.end < first) return was.start == now.start && was.end == now.end;
        // The symbol before the line is kept too: the line begins a paragraph as it did.
        if (now.start > changedEnd)
            return was.start + shift == now.start && was.end + shift == now.end;
        // A line that reaches into the changed stretch is repainted even if its measurements
        // agree, since a symbol may have been replaced by another of equal width.
        return false;
    };
    // The order of the arguments matters, because stands adds the shift to the old line's
    // positions.
    const auto standsIn = [&](const Line& line, const std::vector<Line>& others, bool lineIsNew) {
        return std::any_of(others.begin(), others.end(), [&](const Line& other) {
            return lineIsNew ? stands(other, line) : stands(line, other);
        });
    };
    Rows rows;
    // Both directions are needed: new lines without an old match must be drawn, and old lines
    // without a new match must be wiped from where they stood.
    for (const Line& now : after.lines) {
        if (!standsIn(now, before.lines, true))
            rows.Include(now.top, int64_t{now.top} + now.height);
    }
    for (const Line& was : before.lines) {
        if (!standsIn(was, after.lines, false))
            rows.Include(was.top, int64_t{was.top} + was.height);
    }
    return rows;
}

const Editor::LayoutElement* BlockAt(const Editor::Layout& layout, int index) {
    return index >= 0 && index < layout.GetCount() ? layout.GetElement(index) : nullptr;
}

const ViewSnapshot::Block* Find(const std::vector<ViewSnapshot::Block>& blocks,
                                const Editor::LayoutElement* block) {
    const auto found =
        std::find_if(blocks.begin(), blocks.end(),
                     [block](const ViewSnapshot::Block& b) { return b.block == block; });
    return found == blocks.end() ? nullptr : &*found;
}

// A scroll or a resize shifts or reveals rows that no comparison of blocks would report.
bool SamePlacement(const ViewSnapshot& a, const ViewSnapshot& b) {
    return a.scrollY == b.scrollY && a.pageOffsetX == b.pageOffsetX &&
           a.clientWidth == b.clientWidth && a.clientHeight == b.clientHeight;
}

}  // namespace

ViewSnapshot TakeViewSnapshot(Editor::Layout& layout, const ViewPlacement& view) {
    ViewSnapshot shot;
    shot.valid = true;
    shot.scrollY = view.scrollY;
    shot.pageOffsetX = view.pageOffsetX;
    shot.clientWidth = view.clientWidth;
    shot.clientHeight = view.clientHeight;
    // Set when caret and anchor are in different elements of the root layout. A selection inside
    // one text block does not count here; ChangedLines covers it by taking both caret and anchor
    // into its range.
    shot.selection = layout.GetCaretElement() != layout.GetAnchorElement();
    shot.caretBlock = BlockAt(layout, layout.GetCaretElement());
    shot.anchorBlock = BlockAt(layout, layout.GetAnchorElement());
    for (int i = layout.FirstBlockEndingBelow(0); i < layout.GetCount(); ++i) {
        const Editor::LayoutElement* block = layout.GetElement(i);
        // Relies on the elements standing in order from top to bottom.
        if (block->GetY() >= view.clientHeight) break;
        shot.blocks.push_back({block, block->GetY(), block->GetHeight()});
    }
    shot.caretText = TakeCaretText(layout, shot.caretBlock, view.clientHeight);
    return shot;
}

std::optional<RowBand> DamagedRows(const ViewSnapshot& before, const ViewSnapshot& after) {
    if (!before.valid || !after.valid || !SamePlacement(before, after)) return std::nullopt;
    // With a selection across blocks, those between its ends could change their look without
    // moving, and touched below knows just the end blocks.
    if (before.selection || after.selection) return std::nullopt;
    const int viewBottom = after.clientHeight;
    const std::optional<Rows> lines = ChangedLines(before.caretText, after.caretText);
    const auto touched = [&](const Editor::LayoutElement* block) {
        return block == before.caretBlock || block == before.anchorBlock ||
               block == after.caretBlock || block == after.anchorBlock;
    };
    Rows rows;
    for (const ViewSnapshot::Block& now : after.blocks) {
        const ViewSnapshot::Block* was = Find(before.blocks, now.block);
        // When lines has a value but is empty, the caret's block was compared and no visible line
        // differs. If its placement is unchanged too, none of the branches below adds rows for it.
        const bool linesKnown = lines && now.block == after.caretText.block && !lines->IsEmpty();
        if (!was || was->top != now.top || was->height != now.height) {
            // What follows a block that came or changed its height has moved as well; in the
            // caret's block, from its first line that changed.
            const bool sameTop = was && was->top == now.top;
            // For a block that stays at 100 but grows from 40 to 60, with its first changed line
            // at 120, rows from 120 to the bottom of the view are taken.
            rows.Include(sameTop && linesKnown
                             ? lines->top
                             : std::min<int64_t>(was ? was->top : now.top, now.top),
                         viewBottom);
        } else if (linesKnown) {
            rows.Include(lines->top, lines->bottom);
        } else if (touched(now.block) && !(lines && now.block == after.caretText.block)) {
            rows.Include(now.top, int64_t{now.top} + now.height);
        }
    }
    for (const ViewSnapshot::Block& was : before.blocks) {
        // The blocks below a removed one move up, so everything from its old top downward is
        // taken. A block pushed out of the view is handled in the same way.
        if (!Find(after.blocks, was.block)) rows.Include(was.top, viewBottom);
    }
    RowBand band;
    if (rows.IsEmpty()) return band;
    // Lines may start above the view or end below it, so the band is cut to the client area; rows
    // wholly outside collapse and give a default band.
    band.top = static_cast<int>(std::clamp<int64_t>(rows.top, 0, viewBottom));
    band.bottom = static_cast<int>(std::clamp<int64_t>(rows.bottom, 0, viewBottom));
    if (band.IsEmpty()) band = RowBand{};
    return band;
}
