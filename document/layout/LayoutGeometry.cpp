#include "document/flow/Layout.h"

#include <algorithm>
#include <cstdint>

#include "document/flow/Table.h"
#include "document/flow/Text.h"

// Units, page metrics and the layout passes over the blocks.

namespace Editor {

double Layout::GetZoom() const {
    if (parent_) return parent_->GetZoom();
    return zoom_;
}

void Layout::UnitsToPixels(int units, int* pixels) const {
    *pixels = UnitsToPixels(units);
}

int Layout::UnitsToPixels(int units) const {
    if (scale_ <= 0) return 0;
    return static_cast<int>(units / scale_);
}

void Layout::PixelsToUnits(int pixels, int* units) const {
    *units = static_cast<int>(pixels * scale_);
}

bool Layout::SetPageMetrics(int pageHeight, int pageGap, int topMargin, int bottomMargin) {
    // Every page walk steps by height + gap: metrics that could make it stand still or run
    // backwards (they can come from a file) are refused.
    if (pageHeight <= 0 || pageGap < 0 || topMargin < 0 || bottomMargin < 0 ||
        static_cast<int64_t>(topMargin) + bottomMargin >= pageHeight) {
        return false;
    }
    pageHeight_ = pageHeight;
    pageGap_ = pageGap;
    topMargin_ = topMargin;
    bottomMargin_ = bottomMargin;
    reaches_.IncludeAll();
    // Page ends move every line and row.
    due_.IncludeAll();
    for (auto& block : elements_) {
        if (block->GetType() == kTableBlock) {
            static_cast<Table*>(block.get())
                ->SetPageMetrics(pageHeight, pageGap, topMargin, bottomMargin);
        }
    }
    return true;
}

void Layout::GetPageMetrics(int* pageHeight, int* pageGap, int* topMargin,
                            int* bottomMargin) const {
    *pageHeight = pageHeight_;
    *pageGap = pageGap_;
    *topMargin = topMargin_;
    *bottomMargin = bottomMargin_;
}

int Layout::GetTopY() const {
    if (parent_) return parent_->GetTopY();
    return y_;
}

int Layout::PageOfY(int y) const {
    const int pitch = pageHeight_ + pageGap_;
    if (pitch <= 0) return 0;
    return (y - GetTopY()) / pitch;
}

void Layout::SetWidth(int width, int all) {
    // A cell of a column narrower than its insets is empty, never negative: no record holds
    // a negative width.
    width = std::max(width, 0);
    const int old = width_;
    width_ = width;
    reaches_.IncludeAll();
    due_.IncludeAll();
    for (auto& block : elements_) {
        if (!all && block->GetType() != kTextBlock) continue;
        if (block->GetWidth() == 0) {
            block->SetWidth(width);
        } else if (old != 0 && old != width) {
            block->SetWidth(
                static_cast<int>(static_cast<int64_t>(block->GetWidth()) * width / old));
        }
    }
}

void Layout::SetResizingFlag(int flag) {
    objectResizing_ = flag;
    if (parent_) parent_->SetResizingFlag(flag);
}

// --- Layout passes.

void Layout::SetOrigin(DeviceContext* dc, int x, int y, int relayout) {
    x_ = x;
    y_ = y;
    if (relayout) LayOutBlocks(dc, x, y, 0);
}

void Layout::Recalc(DeviceContext* dc, int x, int y, int keepBreaks) {
    x_ = x;
    y_ = y;
    LayOutBlocks(dc, x, y, keepBreaks);
    if (!tableListsValid_) RebuildTableLists();
}

namespace {

// Where the block ends, as the layout's walk advances past it.
int BottomOf(const LayoutElement& block) {
    return static_cast<int>(
        std::clamp<int64_t>(int64_t{block.GetY()} + block.GetHeight(), INT32_MIN, INT32_MAX));
}

}  // namespace

void Layout::LayOutBlocks(DeviceContext* dc, int x, int y, int keepBreaks) {
    // A block's layout depends on its content and on where it stands: laid out at the place of
    // the last pass, the blocks before the first one due stand as they stood, and after the last
    // one due the walk ends at the first block that stands where it stood, as do all after it.
    const int count = GetCount();
    int first = 0;
    int last = count - 1;
    const bool samePlace = laidOut_.valid && laidOut_.dc == dc && laidOut_.x == x &&
                           laidOut_.y == y && laidOut_.keepBreaks == keepBreaks;
    if (samePlace && !due_.layout.Reached(count, &first, &last)) first = last = count;
    if (!samePlace) first = 0;
    due_.layout.Clear();
    int runningY = first == 0 || count == 0 ? y : BottomOf(*GetElement(first - 1));
    for (int i = first; i < count; ++i) {
        LayoutElement& block = *GetElement(i);
        if (samePlace && i > last && block.GetY() == runningY) {
            runningY = BottomOf(*GetElement(count - 1));
            break;
        }
        int blockX = x;
        walking_ = &block;
        block.Recalc(dc, &blockX, &runningY, rightToLeft_, keepBreaks);
        walking_ = nullptr;
        // A block that could not be laid out (a shaping failure) tries again at the next pass.
        if (!IsBlockLaidOut(block)) due_.layout.Include(i);
    }
    if (first == count && count > 0) runningY = BottomOf(*GetElement(count - 1));
    height_ = runningY - y;
    laidOut_ = LaidOut{true, dc, x, y, keepBreaks, int64_t{runningY} - y, blockListChanges_};
}

bool Layout::IsBlockLaidOut(const LayoutElement& block) {
    if (!block.IsUpToDate()) return false;
    if (block.GetType() == kTableBlock) return static_cast<const Table&>(block).IsPlaced();
    return static_cast<const Text&>(block).IsLaidOut();
}

bool Layout::AreBlockObjectsMeasured(const LayoutElement& block) {
    if (block.GetType() == kTableBlock) {
        return static_cast<const Table&>(block).AreObjectsMeasured();
    }
    return static_cast<const Text&>(block).AreObjectsMeasured();
}

void Layout::RebuildTableLists() {
    tables_.clear();
    for (auto& block : elements_) {
        if (block->GetType() == kTableBlock) tables_.push_back(static_cast<Table*>(block.get()));
    }
    tableListsValid_ = 1;
}

const std::vector<Table*>& Layout::GetTables() {
    if (!tableListsValid_) RebuildTableLists();
    return tables_;
}

// Found when asked: an edit that moves the tables down leaves the list of tables valid.
const std::vector<Table*>& Layout::GetPageCrossingTables() {
    pageCrossingTables_.clear();
    for (Table* table : GetTables()) {
        if (PageOfY(table->GetY()) != PageOfY(table->GetY() + table->GetHeight())) {
            pageCrossingTables_.push_back(table);
        }
    }
    return pageCrossingTables_;
}

void Layout::BeginStepRecalc() {
    stepIndex_ = 0;
    // Objects change size behind the blocks' backs: the next layout pass visits every block.
    laidOut_.valid = false;
    for (auto& block : elements_) block->BeginStepRecalc();
}

bool Layout::StepRecalc(DeviceContext* dc, ExtObject** cursor, int* position) {
    laidOut_.valid = false;
    if (stepIndex_ < 0 || stepIndex_ >= GetCount()) return false;
    if (GetElement(stepIndex_)->StepRecalc(dc, cursor, position)) return true;
    ++stepIndex_;
    return stepIndex_ < GetCount();
}

void Layout::RecalcAll(DeviceContext* dc, int x, int y) {
    laidOut_.valid = false;
    int runningY = y;
    for (auto& block : elements_) {
        int blockX = x;
        block->RecalcAll(dc, &blockX, &runningY, rightToLeft_);
    }
    upToDate_ = 1;
}

void Layout::RecalcAllWithObjects(DeviceContext* dc, int x, int y, int keepBreaks) {
    // With every block's objects measured the pass would change nothing: no block is due.
    int first = 0;
    int last = 0;
    if (upToDate_ && !due_.measure.Reached(GetCount(), &first, &last)) return;
    due_.measure.Clear();
    int runningY = y;
    for (int i = 0; i < GetCount(); ++i) {
        LayoutElement& block = *GetElement(i);
        const bool measured = AreBlockObjectsMeasured(block);
        int blockX = x;
        block.RecalcAllWithObjects(dc, &blockX, &runningY, rightToLeft_, keepBreaks);
        // A block that measured its objects was laid out here, away from its place in the flow.
        if (!measured) {
            due_.layout.Include(i);
            laidOut_.heightOfList = -1;
        }
        if (!AreBlockObjectsMeasured(block)) due_.measure.Include(i);
    }
    upToDate_ = 1;
}

bool Layout::AreObjectsMeasured() const {
    return std::all_of(elements_.begin(), elements_.end(),
                       [](const auto& block) { return AreBlockObjectsMeasured(*block); });
}

int Layout::SetRecalcEnabled(int enable) {
    reaches_.IncludeAll();
    due_.IncludeAll();
    for (auto& block : elements_) block->SetRecalcEnabled(enable);
    upToDate_ = enable ? 0 : 1;
    return upToDate_;
}

void Layout::Invalidate(int deep) {
    if (!deep) return;
    reaches_.IncludeAll();
    due_.IncludeAll();
    for (auto& block : elements_) block->Invalidate(1);
}

void Layout::ClearDirtyRanges() {
    reaches_.IncludeAll();
    due_.IncludeAll();
    for (auto& block : elements_) block->ClearDirtyRanges();
}

void Layout::ResetCaretCache() {
    caretPlaced_ = 0;
    ForEachReached(drawnReach_, [](LayoutElement& block) { block.ResetCaretCache(); });
    drawnReach_.Clear();
}

}  // namespace Editor
