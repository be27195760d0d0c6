/*
 * Computes scroll positions and scroll bar states from the numbers passed in, keeping nothing
 * between calls. A scroll code or wheel delta first becomes a wanted pixel position, which is then
 * limited to the document, and the bar is derived from the limited value. The vertical functions
 * share ClampVertically for that last step, while ScrollHorizontally applies limits of its own.
 * ScrollToCaret differs in returning a displacement that its caller has yet to add.
 */
#include "shell/window/PageScrolling.h"

#include <algorithm>
#include <climits>

namespace page_scrolling {

namespace {

int ToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

ScrollBarState ToScrollBar(int64_t range, int64_t page, int64_t pos) {
    if (range <= 0) return {};
    ScrollBarState bar;
    // A view of 600 pixels at 1200 in a range of 2400 gives page 250 and position 500. The page
    // stops at 999, even when the view covers the whole range.
    bar.page = ToInt(std::min<int64_t>(kScrollUnits - 1, kScrollUnits * page / range));
    bar.position = ToInt(kScrollUnits * pos / range);
    return bar;
}

int64_t ScrollUnitsToPixels(int64_t range, int units) {
    return range * units / kScrollUnits;
}

int PageOffsetX(int clientWidth, int pageWidthPx, bool rightToLeft) {
    // Right to left, the page's right edge stays 10 pixels inside the view, so a page wider than
    // the view gets a negative offset. Left to right it is centred, but starts no closer than 10
    // pixels.
    if (rightToLeft) return clientWidth - pageWidthPx - kEdge;
    return std::max((clientWidth - pageWidthPx) / 2, kEdge);
}

HorizontalView ScrollHorizontally(ScrollCode code, int thumb, int x, int clientWidth,
                                  int pageWidthPx, bool rightToLeft) {
    int64_t next = x;
    switch (code) {
        case ScrollCode::kLineBack:
            next = int64_t{x} - kLineStep;
            break;
        case ScrollCode::kLineForth:
            next = int64_t{x} + kLineStep;
            break;
        case ScrollCode::kPageBack:
            next = int64_t{x} - clientWidth;
            break;
        case ScrollCode::kPageForth:
            next = int64_t{x} + clientWidth;
            break;
        case ScrollCode::kThumb:
            next = ScrollUnitsToPixels(pageWidthPx, thumb);
            break;
        case ScrollCode::kStart:
            next = -kEdge;
            break;
        case ScrollCode::kEnd:
            next = int64_t{pageWidthPx} - clientWidth + kEdge;
            break;
        case ScrollCode::kOther:
            break;
    }
    if (code != ScrollCode::kStart) next = std::max<int64_t>(next, -kEdge);
    // At the limit the page's right edge stands 10 pixels inside the view: an 807 pixel page in a
    // 500 pixel client gives 317.
    const int64_t limit = int64_t{pageWidthPx} - clientWidth + kEdge;
    if (next > limit) {
        // An 807 pixel page in a 1000 pixel client has a limit of -183. Even the start position of
        // -10 exceeds that, so left to right x becomes -96, the centred place.
        if (limit >= kEdge) {
            next = limit;
        } else if (limit <= -kEdge) {
            // The page fits the view with room on both sides: it stays where the view's width
            // puts it rather than being pushed past the left edge.
            next = -int64_t{PageOffsetX(clientWidth, pageWidthPx, rightToLeft)};
        } else {
            next = kEdge;
        }
    }
    HorizontalView view;
    view.x = ToInt(next);
    view.bar =
        ToScrollBar(std::max<int64_t>(int64_t{clientWidth} + next, pageWidthPx), clientWidth, next);
    return view;
}

VerticalView ClampVertically(int64_t scrollY, int clientHeight, int pageGap, int64_t total) {
    scrollY = std::max<int64_t>(scrollY, -int64_t{pageGap});
    // With a total of 5000 and a client height of 800 the view stops at 4200. A document shorter
    // than the view ends at 0, because the difference is negative.
    if (scrollY > total - clientHeight) scrollY = std::max<int64_t>(total - clientHeight, 0);
    VerticalView view;
    view.scrollY = ToInt(scrollY);
    view.bar = ToScrollBar(std::max<int64_t>(scrollY + clientHeight, total), clientHeight, scrollY);
    return view;
}

VerticalView ScrollVertically(ScrollCode code, int thumb, int scrollY, int clientHeight,
                              int pageGap, int64_t total, int layoutHeight) {
    int64_t next = scrollY;
    switch (code) {
        case ScrollCode::kLineBack:
            next -= kLineStep;
            break;
        case ScrollCode::kLineForth:
            next += kLineStep;
            break;
        case ScrollCode::kPageBack:
            next -= clientHeight;
            break;
        case ScrollCode::kPageForth:
            next += clientHeight;
            break;
        case ScrollCode::kThumb:
            // The thumb runs over the gap and the pages together, so the gap is taken off again:
            // gap 10, total 4990 and thumb 500 give 2490.
            next = ScrollUnitsToPixels(pageGap + total, thumb) - pageGap;
            break;
        case ScrollCode::kStart:
            next = 0;
            break;
        case ScrollCode::kEnd:
            // The end is taken from the layout's height rather than from whole pages;
            // ClampVertically still limits the result.
            next = int64_t{layoutHeight} - clientHeight;
            break;
        case ScrollCode::kOther:
            break;
    }
    return ClampVertically(next, clientHeight, pageGap, total);
}

VerticalView ScrollByWheel(int delta, int scrollY, int clientHeight, int pageGap, int64_t total) {
    // C++ division truncates toward zero, as the rule wants.
    const int64_t step = -(int64_t{kLineStep} * delta) / kWheelNotch;
    // A delta of 120 steps by -30, towards the top. A delta of 3 gives -90 / 120, which is 0, and
    // the remainder is dropped.
    return ClampVertically(int64_t{scrollY} + step, clientHeight, pageGap, total);
}

CaretScroll ScrollToCaret(int x, int y, int h, int lineTop, int lineBottom, int clientWidth,
                          int clientHeight, int pageOffsetX) {
    CaretScroll move;
    if (y > 0 && y + h > clientHeight) {
        // Leaves 6 pixels below the line: a line bottom at 820 in a client height of 800 gives 26.
        // A caret that overhangs both edges meets neither condition and dy stays 0.
        move.dy = lineBottom + 6 - clientHeight;
    } else if (y <= 0 && y + h <= clientHeight) {
        move.dy = lineTop;
    }
    constexpr int kLead = 5;
    if (x > 0 && x + kLead > clientWidth) {
        // Negative, so the pages move left until the caret is 5 pixels inside the right edge.
        move.dx = clientWidth - x - kLead;
    } else if (x <= 0 && x + kLead <= clientWidth) {
        // Moves the pages right until the caret stands five lines in, but never further than
        // the edge that the left end of the scroll bar shows.
        move.dx = std::max(std::min(kLead * kLineStep - x, kEdge - pageOffsetX), 0);
    }
    return move;
}

int FirstVisiblePageNumber(int scrollY, int pitch) {
    if (pitch <= 0) return 1;
    // Division truncates toward zero, so a small negative scrollY still gives page 1.
    return scrollY / pitch + 1;
}

}  // namespace page_scrolling
