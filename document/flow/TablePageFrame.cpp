#include "document/flow/TablePageFrame.h"

#include <algorithm>
#include <climits>


namespace Editor {

TablePageFrame::TablePageFrame(int height, int gap, int topMargin, int bottomMargin, int top,
                               int startY) {
    const int64_t body = int64_t{height} - topMargin - bottomMargin;
    pitch_ = int64_t{height} + gap;
    if (height <= 0 || body <= 0 || pitch_ <= 0) return;
    paged_ = true;
    jump_ = int64_t{gap} + topMargin + bottomMargin + kTableTopBand;
    end_ = int64_t{top} + body;
    // The first page end below the table's start, found at once rather than page by page.
    if (end_ <= startY) end_ += ((int64_t{startY} - end_) / pitch_ + 1) * pitch_;
}

int TablePageFrame::NextPageRowTop() {
    const int64_t rowTop = end_ + jump_;
    end_ += pitch_;
    return static_cast<int>(std::clamp<int64_t>(rowTop, INT_MIN, INT_MAX));
}

}  // namespace Editor
