#include <algorithm>
#include <cstdint>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedFormulaObject.h"

// The numbered formula's geometry: its measure across the layout's width, the columns of the
// number and the formula on one base line, drawing, the caret's offset and the click zones.

namespace Editor {

namespace {

// The number's column is a tenth of the width, the factor being a 32-bit float: products with
// it are widened and truncated toward zero, so that W = 100 gives a formula zone of 89.
constexpr float kNumberShare = 0.1f;
// Pixels between the number and the edge it stands at.
constexpr int kNumberMargin = 5;
// The width of a layout-less block's lines.
constexpr int kOwnerlessWidth = 100;

int Share(float factor, int64_t width) {
    return static_cast<int>(static_cast<double>(factor) * static_cast<double>(width));
}

}  // namespace

int ScribedFormulaObject::LayoutWidthInPixels() const {
    const Layout* owner = caption_->GetOwner();
    return owner ? owner->UnitsToPixels(owner->GetWidth()) : kOwnerlessWidth;
}

int ScribedFormulaObject::NumberWidth() const {
    return Share(kNumberShare, width_);
}

int ScribedFormulaObject::CaptionOffsetX() const {
    return captionSide_ ? kNumberMargin : width_ - NumberWidth() - kNumberMargin;
}

int ScribedFormulaObject::FormulaOffsetX() const {
    const int formulaWidth = GetFormula()->GetWidth();
    const int n = NumberWidth();
    switch (formulaAlignment_) {
        case 0:
            return captionSide_ ? n + kNumberMargin : 0;
        case 2:
            return captionSide_ ? width_ - formulaWidth : width_ - n - kNumberMargin - formulaWidth;
        default:
            return (width_ - formulaWidth) / 2;
    }
}

int ScribedFormulaObject::FormulaOffsetY() const {
    const int a = CaptionAscent();
    const int ia = GetFormula()->GetAscent();
    return ia < a ? a - ia : 0;
}

int ScribedFormulaObject::CaptionOffsetY() const {
    const int a = CaptionAscent();
    const int ia = GetFormula()->GetAscent();
    return ia < a ? 0 : ia - a;
}

void ScribedFormulaObject::GetCaptionOrigin(int* x, int* y) const {
    *x = CaptionOffsetX();
    *y = CaptionOffsetY();
}

void ScribedFormulaObject::TakeSizes(int width) {
    const FormulaObject* formula = GetFormula();
    const int a = CaptionAscent();
    ascent_ = std::max(a, formula->GetAscent());
    descent_ = std::max(formula->GetDescent(), CaptionHeight() - a);
    width_ = width;
}

void ScribedFormulaObject::Recalc(DeviceContext* dc, int availableWidth, int maxHeight) {
    GetFormula()->Recalc(dc, availableWidth, maxHeight);
    const Layout* owner = caption_->GetOwner();
    if (owner) caption_->SetWidth(Share(kNumberShare, owner->GetWidth()));
    MeasureCaption(dc);
    TakeSizes(LayoutWidthInPixels());
}

void ScribedFormulaObject::TakeSizesFromParts() {
    TakeSizes(LayoutWidthInPixels());
}

void ScribedFormulaObject::Draw(DeviceContext* dc, int x, int y, int active, int drawValueA,
                                int drawValueB) {
    x_ = x;
    y_ = y;
    // The formula takes the two values the other way round, as its own drawing expects them.
    GetFormula()->Draw(dc, x + FormulaOffsetX(), y + FormulaOffsetY(), drawValueA, active, 0);
    DrawCaption(dc, x + CaptionOffsetX(), y + CaptionOffsetY(), drawValueA, drawValueB);
}

void ScribedFormulaObject::GetCaretOffset(DeviceContext* dc, int* dx, int* dy, int* height,
                                          int flag) {
    if (IsCaretInNumber()) {
        CaptionCaretOffset(dc, dx, dy, height, flag);
        return;
    }
    GetFormula()->GetCaretOffset(dc, dx, dy, height, flag);
    *dx += FormulaOffsetX();
    *dy += FormulaOffsetY();
}

void ScribedFormulaObject::HitTest(DeviceContext* dc, int x, int y, int extend,
                                   int complexScriptKeyboard) {
    if (!extend) selected_ = 0;
    const int64_t left = x_;
    const int64_t w = width_;
    // Open intervals: the points on a zone's edge belong to the number.
    const bool inFormula = captionSide_ ? x > left + NumberWidth() && x < left + w
                                        : x > left && x < left + Share(1.0f - kNumberShare, w);
    if (inFormula) {
        MoveCaretToFormula();
        GetFormula()->HitTest(dc, x, y, extend, complexScriptKeyboard);
    } else {
        MoveCaretToNumber();
        HitCaption(dc, x, y, extend, complexScriptKeyboard);
    }
}

}  // namespace Editor
