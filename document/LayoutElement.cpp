/*
 * Holds the default fonts and colours of a layout block and answers questions about its
 * surroundings by passing them up to the owning layout. A block without an owner still gets usable
 * answers: a null root, top 0, zoom 1.0 and its own y_ as the page body top.
 */
#include "document/LayoutElement.h"

#include "document/Layout.h"

namespace Editor {

LayoutElement::LayoutElement(Layout* owner) : owner_(owner) {}

LayoutElement::~LayoutElement() = default;

void LayoutElement::GetDefaultFonts(LOGFONTW* textFont, COLORREF* textColor, LOGFONTW* formulaFont,
                                    COLORREF* formulaColor) const {
    // Each output is optional, so a caller can ask for just one of the four.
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

Layout* LayoutElement::GetRootLayout() const {
    return owner_ ? owner_->GetRoot() : nullptr;
}

int LayoutElement::GetTopY() const {
    return owner_ ? owner_->GetTopY() : 0;
}

double LayoutElement::GetZoom() const {
    return owner_ ? owner_->GetZoom() : 1.0;
}

// Returns the top of the page body n pages below the block. With page height 1000, gap 20, margins
// 50 and 50, top 0 and y_ = 300, the first body ends at 900; n = 1 gives 900 + 50 + 20 + 50 = 1020
// and n = 2 gives 2040.
int LayoutElement::GetPageBodyTop(int n) const {
    if (n < 1 || !owner_) return y_;
    int pageHeight = 0, pageGap = 0, top = 0, bottom = 0;
    owner_->GetPageMetrics(&pageHeight, &pageGap, &top, &bottom);
    const int pitch = pageHeight + pageGap;
    // Without a positive pitch the loop below would never get past y_.
    if (pitch <= 0) return y_;
    // Bottom edge of the first page's body. The loop moves it to the first body that ends below
    // y_, so a block exactly on the edge counts for the next page.
    int end = owner_->GetTopY() + pageHeight - top - bottom;
    while (end <= y_) end += pitch;
    int result = y_;
    for (int i = 0; i < n; ++i) {
        result = end + bottom + pageGap + top;
        end += pitch;
    }
    return result;
}

}  // namespace Editor
