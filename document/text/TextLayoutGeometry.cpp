/*
 * Derives heights, gaps and page-aware y positions from the unpaged top and bottom that each line
 * in lines_ stores. Paragraph indexes and paged tops are worked out on demand and cached:
 * GetLineTop has ExtendPagedLines fill the tops as far as the line asked for, and a later call
 * goes on from there. A change of origin, page metrics or line count restarts the paged cache;
 * code that replaces lines without changing their number has to call ForgetLineCaches.
 */
#include <algorithm>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/flow/TextLayoutPass.h"

// Line geometry of a paragraph block: heights, gaps, spacing, and the paged y of lines (a line
// that would cross the end of a page's body stands below the next page's top margin).

namespace Editor {

void Text::ForgetLineCaches() {
    lineParagraphs_.clear();
    pagedValid_ = 0;
}

// A line that ends its paragraph still belongs to it, and only the next line counts one up: flags
// 0, 1, 1 give paragraphs 0, 0, 1.
const std::vector<int32_t>& Text::LineParagraphs() const {
    if (lineParagraphs_.size() != lines_.size()) {
        lineParagraphs_.resize(lines_.size());
        int32_t paragraph = 0;
        for (size_t i = 0; i < lines_.size(); ++i) {
            lineParagraphs_[i] = paragraph;
            if (lines_[i].endsParagraph) ++paragraph;
        }
    }
    return lineParagraphs_;
}

int Text::GetLineHeight(int line) const {
    if (line < 0 || line >= GetLineCount()) return 0;
    const TLineInfo& l = lines_[static_cast<size_t>(line)];
    return ClampExtent(int64_t{l.bottom} - l.top);
}

int Text::GetLineDescent(int line) const {
    if (line < 0 || line >= GetLineCount()) return 0;
    return ClampExtent(int64_t{GetLineHeight(line)} - lines_[static_cast<size_t>(line)].ascent);
}

int Text::GetGapAbove(int line) const {
    if (line < 0 || line >= GetLineCount()) return 0;
    if (line == 0) return lines_[0].top;
    return ClampExtent(int64_t{lines_[static_cast<size_t>(line)].top} -
                       lines_[static_cast<size_t>(line - 1)].bottom);
}

int Text::GetSpacingGap(int line, float spacing) const {
    if (line <= 0 || line >= GetLineCount()) return 0;
    return SpacingGapOf(GetLineDescent(line - 1), lines_[static_cast<size_t>(line)].ascent,
                        spacing);
}

Text::TParagraphInfo Text::GetLineParagraphFormat(int line) const {
    const int paragraph = ParagraphOfLine(line);
    if (paragraph < 0 || paragraph >= GetParagraphCount()) {
        return TParagraphInfo{defaultAlignment_, 1.0f, 0, 0};
    }
    return paragraphs_[static_cast<size_t>(paragraph)];
}

int Text::GetAvailableWidth() const {
    if (!owner_) return 100;
    const double pixels = GetZoom() * owner_->UnitsToPixels(width_);
    // The clamp comes before the cast because converting a double outside the range of int64_t is
    // undefined.
    return ClampExtent(static_cast<int64_t>(std::clamp(pixels, -1e9, 1e9)));
}

Text::PagedKey Text::CurrentPagedKey() const {
    PagedKey key;
    key.originY = y_;
    key.topY = GetTopY();
    key.pageHeight = 100;
    // A caption stands on its object's line, which page breaks keep whole; it is laid out at an
    // origin of its own, which the page ends counted from the document's top know nothing of.
    if (captionDepth_ > 0) {
        key.pageHeight = 0;
        return key;
    }
    if (owner_)
        owner_->GetPageMetrics(&key.pageHeight, &key.pageGap, &key.topMargin, &key.bottomMargin);
    return key;
}

void Text::ExtendPagedLines(int upTo) const {
    const PagedKey key = CurrentPagedKey();
    if (!(key == pagedKey_) || pagedTops_.size() != lines_.size()) {
        pagedKey_ = key;
        pagedValid_ = 0;
        pagedTops_.resize(lines_.size());
        pagedLimits_.resize(lines_.size());
    }
    if (upTo < pagedValid_) return;
    // The pitch leads from one page's body end to the next, the jump from a body end to the next
    // body's top. With height 1000, gap 20, margins of 50 and topY 0, the first limit is 900: a
    // line of height 20 at 890 would end at 910, so it moves to 900 + 120 = 1020 and the limit
    // becomes 1920.
    const int64_t pitch = int64_t{key.pageHeight} + key.pageGap;
    const int64_t jump = int64_t{key.pageGap} + key.topMargin + key.bottomMargin;
    // A page pitch that is not positive cannot advance: such metrics have no page breaks.
    const bool paged = pitch > 0;
    int64_t limit = 0;
    int64_t bottom = key.originY;
    if (pagedValid_ > 0) {
        const size_t last = static_cast<size_t>(pagedValid_ - 1);
        limit = pagedLimits_[last];
        bottom = int64_t{pagedTops_[last]} + GetLineHeight(pagedValid_ - 1);
    } else if (paged) {
        limit = key.topY + key.pageHeight - key.topMargin - key.bottomMargin;
        // Whole pitches are added until the limit lies below the origin: limit 900, origin 2000
        // and pitch 1020 add two pitches and give 2940.
        if (limit <= key.originY) limit += ((key.originY - limit) / pitch + 1) * pitch;
    }
    for (int k = pagedValid_; k <= upTo; ++k) {
        const int64_t height = GetLineHeight(k);
        int64_t top = bottom + GetGapAbove(k);
        // A line moves on by one page at most, so one taller than a page body runs past the end of
        // the page it lands on.
        if (paged && top + height > limit) {
            top = limit + jump;
            limit += pitch;
        }
        pagedTops_[static_cast<size_t>(k)] = ClampExtent(top);
        pagedLimits_[static_cast<size_t>(k)] = limit;
        bottom = top + height;
    }
    pagedValid_ = upTo + 1;
}

// An index out of range is clamped to the first or last line here, while GetLineHeight answers 0
// for it. Asking for the last line fills pagedTops_ completely, which HitTest needs for its binary
// search.
int Text::GetLineTop(int line) const {
    if (lines_.empty()) return y_;
    line = std::clamp(line, 0, GetLineCount() - 1);
    ExtendPagedLines(line);
    return pagedTops_[static_cast<size_t>(line)];
}

int Text::GetLineBottom(int line) const {
    if (lines_.empty()) return y_;
    line = std::clamp(line, 0, GetLineCount() - 1);
    return ClampExtent(int64_t{GetLineTop(line)} + GetLineHeight(line));
}

void Text::UpdateHeight() {
    // The height includes the page jumps, so it depends on y_ and has to be taken again when the
    // block moves, even if its lines are unchanged.
    height_ = lines_.empty() ? 0 : ClampExtent(int64_t{GetLineBottom(GetLineCount() - 1)} - y_);
}

}  // namespace Editor
