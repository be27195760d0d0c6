#include "shell/window/PaintDamage.h"

#include <algorithm>
#include <climits>

#include "document/flow/Layout.h"
#include "document/flow/LayoutElement.h"

namespace {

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
    shot.selection = layout.GetCaretElement() != layout.GetAnchorElement();
    shot.caretBlock = BlockAt(layout, layout.GetCaretElement());
    shot.anchorBlock = BlockAt(layout, layout.GetAnchorElement());
    // The blocks stand top to bottom: the first one that reaches into the view is searched for.
    int first = 0;
    int last = layout.GetCount();
    while (first < last) {
        const int middle = first + (last - first) / 2;
        const Editor::LayoutElement* block = layout.GetElement(middle);
        if (int64_t{block->GetY()} + block->GetHeight() <= 0) {
            first = middle + 1;
        } else {
            last = middle;
        }
    }
    for (int i = first; i < layout.GetCount(); ++i) {
        const Editor::LayoutElement* block = layout.GetElement(i);
        if (block->GetY() >= view.clientHeight) break;
        shot.blocks.push_back({block, block->GetY(), block->GetHeight()});
    }
    return shot;
}

std::optional<RowBand> DamagedRows(const ViewSnapshot& before, const ViewSnapshot& after) {
    if (!before.valid || !after.valid || !SamePlacement(before, after)) return std::nullopt;
    if (before.selection || after.selection) return std::nullopt;
    const int viewBottom = after.clientHeight;
    int64_t top = INT_MAX;
    int64_t bottom = INT_MIN;
    const auto include = [&](int64_t from, int64_t to) {
        top = std::min(top, from);
        bottom = std::max(bottom, to);
    };
    const auto touched = [&](const Editor::LayoutElement* block) {
        return block == before.caretBlock || block == before.anchorBlock ||
               block == after.caretBlock || block == after.anchorBlock;
    };
    for (const ViewSnapshot::Block& now : after.blocks) {
        const ViewSnapshot::Block* was = Find(before.blocks, now.block);
        if (!was || was->top != now.top || was->height != now.height) {
            // What follows a block that came or changed its height has moved as well.
            include(was ? std::min(was->top, now.top) : now.top, viewBottom);
        } else if (touched(now.block)) {
            include(now.top, int64_t{now.top} + now.height);
        }
    }
    for (const ViewSnapshot::Block& was : before.blocks) {
        if (!Find(after.blocks, was.block)) include(was.top, viewBottom);
    }
    RowBand band;
    band.top = static_cast<int>(std::clamp<int64_t>(top, 0, viewBottom));
    band.bottom = static_cast<int>(std::clamp<int64_t>(bottom, 0, viewBottom));
    if (band.IsEmpty()) band = RowBand{};
    return band;
}
