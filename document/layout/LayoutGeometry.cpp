#include "document/flow/Layout.h"

#include <algorithm>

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
    if (!relayout) return;
    int runningY = y;
    for (auto& block : elements_) {
        int blockX = x;
        block->Recalc(dc, &blockX, &runningY, rightToLeft_, 0);
    }
    height_ = runningY - y;
}

void Layout::Recalc(DeviceContext* dc, int x, int y, int keepBreaks) {
    x_ = x;
    y_ = y;
    int runningY = y;
    for (auto& block : elements_) {
        int blockX = x;
        block->Recalc(dc, &blockX, &runningY, rightToLeft_, keepBreaks);
    }
    height_ = runningY - y;
    if (!tableListsValid_) RebuildTableLists();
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
    for (auto& block : elements_) block->BeginStepRecalc();
}

bool Layout::StepRecalc(DeviceContext* dc, ExtObject** cursor, int* position) {
    if (stepIndex_ < 0 || stepIndex_ >= GetCount()) return false;
    if (GetElement(stepIndex_)->StepRecalc(dc, cursor, position)) return true;
    ++stepIndex_;
    return stepIndex_ < GetCount();
}

void Layout::RecalcAll(DeviceContext* dc, int x, int y) {
    int runningY = y;
    for (auto& block : elements_) {
        int blockX = x;
        block->RecalcAll(dc, &blockX, &runningY, rightToLeft_);
    }
    upToDate_ = 1;
}

void Layout::RecalcAllWithObjects(DeviceContext* dc, int x, int y, int keepBreaks) {
    int runningY = y;
    for (auto& block : elements_) {
        int blockX = x;
        block->RecalcAllWithObjects(dc, &blockX, &runningY, rightToLeft_, keepBreaks);
    }
    upToDate_ = 1;
}

bool Layout::AreObjectsMeasured() const {
    return std::all_of(elements_.begin(), elements_.end(), [](const auto& block) {
        if (const auto* text = dynamic_cast<const Text*>(block.get())) {
            return text->AreObjectsMeasured();
        }
        const auto* table = dynamic_cast<const Table*>(block.get());
        return table && table->AreObjectsMeasured();
    });
}

int Layout::SetRecalcEnabled(int enable) {
    reaches_.IncludeAll();
    for (auto& block : elements_) block->SetRecalcEnabled(enable);
    upToDate_ = enable ? 0 : 1;
    return upToDate_;
}

void Layout::Invalidate(int deep) {
    if (!deep) return;
    reaches_.IncludeAll();
    for (auto& block : elements_) block->Invalidate(1);
}

void Layout::ClearDirtyRanges() {
    reaches_.IncludeAll();
    for (auto& block : elements_) block->ClearDirtyRanges();
}

void Layout::ResetCaretCache() {
    caretPlaced_ = 0;
    ForEachReached(drawnReach_, [](LayoutElement& block) { block.ResetCaretCache(); });
    drawnReach_.Clear();
}

}  // namespace Editor
