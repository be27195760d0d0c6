#include "document/flow/LayoutElement.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "document/flow/Layout.h"

namespace Editor {

LayoutElement::LayoutElement(Layout* owner) : owner_(owner) {}

LayoutElement::~LayoutElement() = default;

void LayoutElement::GetDefaultFonts(LOGFONTW* textFont, COLORREF* textColor, LOGFONTW* formulaFont,
                                    COLORREF* formulaColor) const {
    if (textFont) *textFont = textFont_;
    if (textColor) *textColor = textColor_;
    if (formulaFont) *formulaFont = formulaFont_;
    if (formulaColor) *formulaColor = formulaColor_;
}

void LayoutElement::SetResizingFlag(int flag) {
    objectResizing_ = flag;
    if (owner_) owner_->SetResizingFlag(flag);
}

void LayoutElement::DeleteDrawState(std::unique_ptr<ElementDrawState>) {}

void LayoutElement::NotePassesDue(int passes) {
    if (owner_ && listIndex_ >= 0) owner_->NoteBlockDue(this, passes);
}

Layout* LayoutElement::GetRootLayout() const {
    return owner_ ? owner_->GetRoot() : nullptr;
}

int LayoutElement::GetTopY() const {
    return owner_ ? owner_->GetTopY() : 0;
}

double LayoutElement::GetZoom() const {
    return owner_ ? owner_->GetZoom() : 1.0;
}

int LayoutElement::GetPageBodyTop(int n) const {
    if (n < 1 || !owner_) return y_;
    int pageHeight = 0, pageGap = 0, top = 0, bottom = 0;
    owner_->GetPageMetrics(&pageHeight, &pageGap, &top, &bottom);
    const int64_t pitch = int64_t{pageHeight} + pageGap;
    if (pitch <= 0) return y_;
    // The body end of the page that holds the block, the first one below its top: counted, not
    // walked, so that a table far down a long document is as quick to place as the first.
    int64_t end = int64_t{owner_->GetTopY()} + pageHeight - top - bottom;
    if (end <= y_) end += ((int64_t{y_} - end) / pitch + 1) * pitch;
    const int64_t result = end + (int64_t{n} - 1) * pitch + bottom + pageGap + top;
    return static_cast<int>(std::clamp<int64_t>(result, INT_MIN, INT_MAX));
}

}  // namespace Editor
