#pragma once

#include <cstdint>

// The scrolling rules of the editing window as plain functions of the view's numbers, so that
// the window only reads its scroll bars and wheel and applies the result. Both scroll bars run
// over 1000 units whatever the document's length; the arithmetic between units and pixels is
// done in 64 bits, so that long documents do not overflow.

enum class ScrollCode {
    kLineBack,   // line up, line left
    kLineForth,  // line down, line right
    kPageBack,
    kPageForth,
    kThumb,  // thumb position and thumb track: the position comes with the code
    kStart,  // top, left end
    kEnd,    // bottom, right end
    kOther,
};

struct ScrollBarState {
    int page = 0;
    int position = 0;
    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

namespace page_scrolling {

constexpr int kScrollUnits = 1000;
constexpr int kLineStep = 30;
// Pixels kept free beside a page that is scrolled to its edge.
constexpr int kEdge = 10;
constexpr int kWheelNotch = 120;

// A scroll bar over range pixels of which page are seen, at pixel pos, in units.
ScrollBarState ToScrollBar(int64_t range, int64_t page, int64_t pos);
// range * units / 1000.
int64_t ScrollUnitsToPixels(int64_t range, int units);

// Window x of the left edge of the pages for a client width.
int PageOffsetX(int clientWidth, int pageWidthPx, bool rightToLeft);

// The horizontal view works on x = -pageOffsetX.
struct HorizontalView {
    int x = 0;
    ScrollBarState bar;
};
HorizontalView ScrollHorizontally(ScrollCode code, int thumb, int x, int clientWidth,
                                  int pageWidthPx, bool rightToLeft);

// The vertical view: scrollY and the bar. total is the page count times the pitch.
struct VerticalView {
    int scrollY = 0;
    ScrollBarState bar;
};
VerticalView ScrollVertically(ScrollCode code, int thumb, int scrollY, int clientHeight,
                              int pageGap, int64_t total, int layoutHeight);
// Wheel delta in 1/120 notches, positive away from the user.
VerticalView ScrollByWheel(int delta, int scrollY, int clientHeight, int pageGap, int64_t total);
// Never more than the gap above the first page, never past the last page's bottom.
VerticalView ClampVertically(int64_t scrollY, int clientHeight, int pageGap, int64_t total);

// How far the view moves to bring the caret into sight (pageOffsetX and scrollY grow by dx and
// dy). The caret is at (x, y) with height h in
// window coordinates; lineTop and lineBottom are its line's extent.
struct CaretScroll {
    int dx = 0;
    int dy = 0;
};
CaretScroll ScrollToCaret(int x, int y, int h, int lineTop, int lineBottom, int clientWidth,
                          int clientHeight, int pageOffsetX);

// The page number shown under the first page that the window's top reaches into: 1 while
// scrollY is minus the gap.
int FirstVisiblePageNumber(int scrollY, int pitch);

}  // namespace page_scrolling
