// The row's geometry: measuring with line breaks and empty-slot boxes, placing the children on
// their baselines, drawing with the selection, the caret rectangle and hit testing.
#include <algorithm>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/DrawReset.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/DeviceContext.h"

namespace {

constexpr char16_t kDegreeSign = 0x00B0;
constexpr COLORREF kPlaceholderColor = RGB(0, 0, 255);
constexpr int kPlaceholderFontEntry = 0;

bool IsScript(const MEObject& element) {
    const int type = element.GetType();
    return type == ElementType::kPower || type == ElementType::kIndex ||
           type == ElementType::kPowerIndex;
}

bool IsSymbolWithCode(const MEObject& element, char16_t code) {
    const auto* symbol = dynamic_cast<const MESymbol*>(&element);
    return symbol && symbol->GetCode() == code;
}

bool IsDegree(const MEObject& element) {
    return IsSymbolWithCode(element, kDegreeSign);
}

bool IsLineBreak(const MEObject& element) {
    return IsSymbolWithCode(element, MESymbol::kLineBreak);
}

// Whether the exponent row of a power ends with a prime.
bool ExponentEndsWithPrime(const MEObject& power) {
    return power.GetScript(MEObject::Script::kExponent)->EndsWithPrime();
}

}  // namespace

bool MESequence::NeedsLeadingPlaceholder() const {
    const MEObject* first = GetAt(0);
    return first && (IsScript(*first) || IsDegree(*first));
}

// A script or a degree sign with nothing before it to stand on, and two scripts of one kind
// side by side, show a box where the missing element belongs.
int MESequence::GetPlaceholderGapIndex() const {
    if (children_.empty()) {
        // An empty exponent of sin, log and the like shows nothing.
        const bool functionExponent = parent_ && parent_->GetType() == ElementType::kPower &&
                                      parent_->GetParent() &&
                                      parent_->GetParent()->IsFunctionName();
        return functionExponent ? -1 : 0;
    }
    if (NeedsLeadingPlaceholder()) return 0;
    for (int i = 1; i + 1 < GetCount(); ++i) {
        const MEObject& a = *children_[static_cast<size_t>(i)];
        const MEObject& b = *children_[static_cast<size_t>(i + 1)];
        if (!(IsScript(a) || IsDegree(a)) || a.GetType() != b.GetType()) continue;
        switch (a.GetType()) {
            case ElementType::kPower:
                // Two powers whose exponents end with primes (f'') are one mark.
                if (ExponentEndsWithPrime(a) && ExponentEndsWithPrime(b)) continue;
                return i + 1;
            case ElementType::kIndex:
            case ElementType::kPowerIndex:
                return i + 1;
            default:
                if (IsDegree(b)) return i + 1;
                break;
        }
    }
    return -1;
}

void MESequence::DrawPlaceholder(DeviceContext& dc, int x, int y, int w, int h) {
    const Pen previous = dc.SelectPen(Pen{PS_DOT, 1, kPlaceholderColor});
    dc.Rectangle(x + 1, y + 1, x + w - 2, y + h - 2);
    dc.SelectPen(previous);
}

int MESequence::LineAscent(size_t line) const {
    return line < lineAscents_.size() ? lineAscents_[line] : 0;
}

int MESequence::LineDescent(size_t line) const {
    return line < lineDescents_.size() ? lineDescents_[line] : 0;
}

void MESequence::Measure(DeviceContext& dc, FormulaFontSet& fonts,
                         const FormulaNotation* notation) {
    using ElementLimits::ClampedSum;
    width_ = ascent_ = descent_ = 0;
    lineAscents_.clear();
    lineDescents_.clear();
    placeholderWidth_ =
        fonts.TextExtent(dc, kPlaceholderFontEntry, widePlaceholder_ ? u"___" : u"_");
    // A row too deep to hold elements is measured as empty and its children are left alone.
    const bool descend = ElementLimits::MayHoldChildren(*this);
    if (descend && !children_.empty() && NeedsLeadingPlaceholder()) width_ = placeholderWidth_;

    int total = 0;
    int widest = 0;
    auto closeLine = [&] {
        lineAscents_.push_back(ascent_);
        lineDescents_.push_back(descent_);
        total = ClampedSum(total, ClampedSum(ascent_, descent_));
        if (width_ == 0) width_ = placeholderWidth_;
        widest = std::max(widest, width_);
        width_ = ascent_ = descent_ = 0;
    };
    for (size_t i = 0; descend && i < children_.size(); ++i) {
        MEObject* child = children_[i].get();
        measuring_ = static_cast<int>(i);
        child->Measure(dc, fonts, notation);
        if (IsLineBreak(*child)) {
            ascent_ = std::max(ascent_, child->GetAscent());
            descent_ = std::max(descent_, child->GetDescent());
            closeLine();
        } else {
            width_ = ClampedSum(width_, child->GetWidth());
            ascent_ = std::max(ascent_, child->GetAscent());
            descent_ = std::max(descent_, child->GetDescent());
        }
    }
    measuring_ = -1;
    if (children_.empty() || !descend) {
        width_ = placeholderWidth_;
        TEXTMETRICW tm;
        dc.GetTextMetrics(tm);
        ascent_ = tm.tmAscent;
        descent_ = tm.tmDescent;
    }
    if (!lineAscents_.empty()) {
        // The block of lines is centred on the baseline.
        closeLine();
        width_ = widest;
        ascent_ = total / 2;
        descent_ = total - ascent_;
    }
    hitWidth_ = width_;
}

void MESequence::SetPosition(int x, int y) {
    using ElementLimits::ClampedSum;
    MEObject::SetPosition(x, y);
    const int gap = GetPlaceholderGapIndex();
    int cx = x;
    int lineTop = y;
    size_t line = 0;
    for (int i = 0; i < GetCount(); ++i) {
        MEObject& child = *children_[static_cast<size_t>(i)];
        if (i == gap) cx = ClampedSum(cx, placeholderWidth_);
        if (IsLineBreak(child)) {
            child.SetPosition(cx, ClampedSum(lineTop, LineAscent(line) - child.GetAscent()));
            lineTop = ClampedSum(lineTop, ClampedSum(LineAscent(line), LineDescent(line)));
            ++line;
            cx = x;
            continue;
        }
        const int baseline =
            HasLines() ? ClampedSum(lineTop, LineAscent(line)) : ClampedSum(y, ascent_);
        child.SetPosition(cx, ClampedSum(baseline, -static_cast<int64_t>(child.GetAscent())));
        cx = ClampedSum(cx, child.GetWidth());
    }
}

void MESequence::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) {
    const bool caretHere = active && !HasSelection();
    if (!DrawReset::SubtreeAtStart()) {
        for (int i = 0; i < GetCount(); ++i) {
            if (i != caret_) children_[static_cast<size_t>(i)]->CaretToStart();
        }
    }
    const int gap = GetPlaceholderGapIndex();
    if (children_.empty() && gap == 0) DrawPlaceholder(dc, x_, y_, placeholderWidth_, GetHeight());

    const int h0 = fonts.GetHeight(kPlaceholderFontEntry);
    bool lineEmpty = true;
    for (int i = 0; i < GetCount(); ++i) {
        MEObject& child = *children_[static_cast<size_t>(i)];
        if (i == gap) {
            // Where the missing element sits: under an exponent, over an index, between the
            // two scripts of a power-index.
            int top = y_ + (GetHeight() - h0) / 2;
            if (child.GetType() == ElementType::kPower) top = y_ + GetHeight() - h0;
            if (child.GetType() == ElementType::kIndex || IsDegree(child)) top = y_;
            DrawPlaceholder(dc, child.GetX() - placeholderWidth_, top, placeholderWidth_, h0);
        }
        if (IsLineBreak(child)) {
            if (lineEmpty) {
                DrawPlaceholder(dc, child.GetX(), child.GetY(), placeholderWidth_,
                                child.GetHeight());
            }
            lineEmpty = true;
            continue;
        }
        const DrawReset::Scope sentToStart(i != caret_);
        child.Draw(dc, fonts, caretHere && i == caret_, hideSelection);
        lineEmpty = false;
    }

    if (!hideSelection && HasSelection()) {
        const int start = SelectionStart();
        const int end = SelectionEnd();
        const int left = start < GetCount() ? GetAt(start)->GetX() : x_ + width_;
        const int right = end < GetCount() ? GetAt(end)->GetX() : x_ + width_;
        dc.InvertRect(RECT{left, y_, right, y_ + GetHeight()});
    }
}

void MESequence::GetCaretRect(int& x, int& y, int& height) {
    const MEObject* first = GetAt(0);
    const bool leading =
        caret_ == 0 && first && ((IsScript(*first) && first->GetCaret() == 0) || IsDegree(*first));
    if (caret_ > GetCount()) caret_ = anchor_ = GetCount();
    if (MEObject* child = AtCaret(); child && !leading) {
        child->GetCaretRect(x, y, height);
        return;
    }
    if (!HasLines()) {
        x = caret_ != 0 && !leading ? x_ + width_ : x_;
        y = y_;
        height = GetHeight();
        return;
    }
    if (caret_ == 0) {
        // Before a leading script in a row of lines: the row's left edge, the first line.
        x = x_;
        y = y_;
        height = LineAscent(0) + LineDescent(0);
        return;
    }
    const MEObject& before = *GetAt(caret_ - 1);
    x = before.GetX() + before.GetWidth();
    y = before.GetY();
    height = before.GetHeight();
}

MEObject* MESequence::ExtendTarget() const {
    MEObject* grandparent = parent_->GetParent();
    return grandparent && grandparent->IsFunctionName() ? grandparent : parent_;
}

int MESequence::HitTest(int x, int y, bool extend) {
    int i = 0;
    while (i < GetCount()) {
        const MEObject& child = *children_[static_cast<size_t>(i)];
        if (static_cast<int64_t>(child.GetX()) + child.GetHitWidth() > x) break;
        ++i;
    }
    // A drag that leaves a part while the container's caret stands before it extends the
    // selection over the container. A root row has no container.
    const bool dragPastPart = extend && parent_ && parent_->GetCaret() == 0;
    if (i == GetCount()) {
        if (dragPastPart) {
            ExtendTarget()->MoveRight(extend);
            return 0;
        }
        PlaceCaret(GetCount());
        if (!extend) ResetSelection();
        return 1;
    }
    MEObject& child = *children_[static_cast<size_t>(i)];
    int result = 1;
    if (!extend) {
        PlaceCaret(i);
        child.HitTest(x, y, false);
    } else if (i < anchor_) {
        // The selection grows over the child whole.
        PlaceCaret(i);
        child.CaretToStart();
    } else if (dragPastPart) {
        child.CaretToEnd();
        ExtendTarget()->MoveRight(extend);
        result = 0;
    } else {
        PlaceCaret(i);
        child.HitTest(x, y, extend);
    }
    // A point below the exponent of a power, level with its base, moves the caret back out of
    // the exponent.
    if (child.GetType() == ElementType::kPower &&
        y >= child.GetY() + child.GetScript(Script::kExponent)->GetHeight()) {
        child.MoveLeft(extend);
    }
    if (!extend) ResetSelection();
    return result;
}
