/*
 * Checks the arithmetic that moves the view over the pages, first as plain functions and then
 * through a real window. The functions take a scroll code or wheel delta with the current position
 * and the sizes, and return a new position held within its limits, for vertical moves together
 * with the scroll bar state. Vertical positions count down from the first page's top, and the
 * horizontal position is the negative of the page offset. The window test sends wheel events and
 * slider actions in sequence, each starting from the position the last one left.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include "shell/window/EditorWnd.h"
#include "shell/window/PageScrolling.h"

namespace {

using namespace page_scrolling;

constexpr int kGap = 10;

TEST(PageScrollingTest, PageOffset) {
    struct Case {
        const char* name;
        int clientWidth, pageWidth;
        bool rtl;
        int offset;
    } const cases[] = {
        {"centred", 1007, 807, false, 100},
        {"at least the edge", 800, 807, false, 10},
        {"narrow window", 300, 807, false, 10},
        {"right to left", 1007, 807, true, 190},
        {"right to left, negative", 300, 807, true, -517},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A centred page has half the spare width on its left: (1007 - 807) / 2 = 100, but never
        // less than 10. Right to left the 10 pixels are kept on the right instead, 1007 - 807 - 10
        // = 190, and the offset may go negative: 300 - 807 - 10 = -517.
        EXPECT_EQ(PageOffsetX(c.clientWidth, c.pageWidth, c.rtl), c.offset);
    }
}

// Three pages of 1200 pixels' pitch with gap 10, a view of 500 pixels.
constexpr int64_t kTotal = 3 * 1200;
constexpr int kView = 500;

TEST(PageScrollingTest, Vertical) {
    struct Case {
        const char* name;
        ScrollCode code;
        int thumb, from, to;
    } const cases[] = {
        {"thumb at half", ScrollCode::kThumb, 500, 0, 1795},
        {"thumb at 0 shows the gap", ScrollCode::kThumb, 0, 700, -10},
        {"line down", ScrollCode::kLineForth, 0, 100, 130},
        {"line up stops at the gap", ScrollCode::kLineBack, 0, 0, -10},
        {"page down", ScrollCode::kPageForth, 0, 100, 600},
        {"page down stops at the last page", ScrollCode::kPageForth, 0, 2900, 3100},
        {"top", ScrollCode::kStart, 0, 2000, 0},
        {"bottom is the layout's height less the view", ScrollCode::kEnd, 0, 0, 2000},
        {"other codes keep the view", ScrollCode::kOther, 0, 1234, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A thumb position is a thousandth of the total plus the gap: 3610 * 500 / 1000 - 10 =
        // 1795. A line is 30 pixels and a page is the view's height. Moves end at -10 above and at
        // 3600 - 500 = 3100 below. The last argument, 2500, matters for kEnd alone, which goes to
        // 2500 - 500 = 2000.
        const VerticalView view =
            ScrollVertically(c.code, c.thumb, c.from, kView, kGap, kTotal, 2500);
        EXPECT_EQ(view.scrollY, c.to);
    }
    // A document shorter than the view stays at the top.
    EXPECT_EQ(ScrollVertically(ScrollCode::kPageForth, 0, 0, 5000, kGap, kTotal, 2500).scrollY, 0);
}

TEST(PageScrollingTest, Wheel) {
    struct Case {
        const char* name;
        int delta, from, to;
    } const cases[] = {
        {"one notch towards the user", -120, 100, 130},
        {"one notch away", 120, 100, 70},
        {"half a notch truncates toward zero", -60, 100, 115},
        {"a fine step of 1 moves nothing", -1, 100, 100},
        {"never more than the gap above the first page", 1200, 100, -10},
        {"never past the last page's bottom", -120000, 100, 3100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A notch of 120 moves 30 pixels, so a delta of -60 gives 15, and -1 gives a quarter pixel
        // that truncates to 0. The limits are those of the vertical bar, -10 and 3100.
        EXPECT_EQ(ScrollByWheel(c.delta, c.from, kView, kGap, kTotal).scrollY, c.to);
    }
}

TEST(PageScrollingTest, Horizontal) {
    struct Case {
        const char* name;
        ScrollCode code;
        int thumb, from, clientWidth, to;
    } const cases[] = {
        {"line right", ScrollCode::kLineForth, 0, 0, 500, 30},
        {"line left stops at the edge", ScrollCode::kLineBack, 0, 0, 500, -10},
        {"page right stops at the page's end", ScrollCode::kPageForth, 0, 100, 500, 317},
        {"thumb", ScrollCode::kThumb, 500, 0, 500, 317},
        {"left end", ScrollCode::kStart, 0, 200, 500, -10},
        {"right end", ScrollCode::kEnd, 0, 0, 500, 317},
        {"a page narrower than the view stays centred", ScrollCode::kLineForth, 0, -96, 1000, -96},
        {"and at the left end too", ScrollCode::kStart, 0, -96, 1000, -96},
        {"a page a little narrower than the view", ScrollCode::kLineForth, 0, -10, 820, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For a view of 500 the right end is 807 - 500 + 10 = 317, which leaves ten pixels beside
        // the page. Page right from 100 would reach 600 and the thumb at half also lies past the
        // end, so both stop at 317. In a view of 1000 the page is centred at -(1000 - 807) / 2 =
        // -96 and the commands leave it there.
        EXPECT_EQ(ScrollHorizontally(c.code, c.thumb, c.from, c.clientWidth, 807, false).x, c.to);
    }
    // Right to left, a narrow page keeps 10 pixels to the right edge.
    EXPECT_EQ(ScrollHorizontally(ScrollCode::kLineBack, 0, -183, 1000, 807, true).x, -183);
}

TEST(PageScrollingTest, ScrollBarUnits) {
    // The first value is the thumb's size, 1000 * 500 / 3610 = 138, the second its position, 1000
    // * 1795 / 3610 = 497. Setting the thumb to 500 therefore reads back as 497, because the gap
    // is taken off the position.
    EXPECT_EQ(ToScrollBar(3610, 500, 1795), (ScrollBarState{138, 497}));
    // The thumb never covers the whole bar, and an empty range leaves it at the start.
    EXPECT_EQ(ToScrollBar(100, 500, 0), (ScrollBarState{999, 0}));
    // With no range there is nothing to divide by, so both values are 0.
    EXPECT_EQ(ToScrollBar(0, 500, 0), (ScrollBarState{0, 0}));
    EXPECT_EQ(ScrollUnitsToPixels(3610, 500), 1805);
}

// 3,000 pages of 1152 pixels' pitch: 1000 times a position past about 1,860 pages does not fit
// in 32 bits.
TEST(PageScrollingTest, ThreeThousandPages) {
    // The total is 3,456,000 pixels. It fits in 32 bits itself, but its product with 1000 does
    // not, hence the 64-bit type.
    const int64_t total = int64_t{3000} * 1152;
    const VerticalView end = ScrollVertically(ScrollCode::kThumb, 999, 0, 700, kGap, total, 0);
    EXPECT_EQ(end.scrollY, (kGap + total) * 999 / 1000 - kGap);
    // The thumb asked for 999 reads back as 998: the view stands at 3,452,543, one pixel short of
    // 999 thousandths of the total.
    EXPECT_EQ(end.bar.position, 1000 * int64_t{end.scrollY} / total);
    // The view already shows the last page's bottom, so another page down must leave it there.
    const VerticalView last = ScrollVertically(ScrollCode::kPageForth, 0,
                                               static_cast<int>(total - 700), 700, kGap, total, 0);
    EXPECT_EQ(last.scrollY, total - 700);
    EXPECT_EQ(last.bar.position, static_cast<int>(1000 * (total - 700) / total));
    // Half of 3,456,010 less the gap is 1,727,995, and the bar reads 499.
    const VerticalView middle = ScrollVertically(ScrollCode::kThumb, 500, 0, 700, kGap, total, 0);
    EXPECT_EQ(middle.scrollY, (kGap + total) / 2 - kGap);
    EXPECT_EQ(middle.bar.position, 1000 * int64_t{middle.scrollY} / total);
}

TEST(PageScrollingTest, CaretIntoView) {
    struct Case {
        const char* name;
        int x, y, h, lineTop, lineBottom, pageOffset;
        int dx, dy;
    } const cases[] = {
        {"caret in view", 100, 100, 20, 95, 125, 50, 0, 0},
        {"below the view: the line's bottom comes 6 pixels above the edge", 100, 590, 20, 585, 615,
         50, 0, 21},
        {"above the view: the line's top comes to the edge", 100, -40, 20, -45, -15, 50, 0, -45},
        {"right of the view: five pixels of lead", 805, 100, 20, 95, 125, 50, -10, 0},
        {"left of the view: five lines in, as far as the left end allows", -40, 100, 20, 95, 125,
         -300, 190, 0},
        {"left of the view near the left end", -5, 100, 20, 95, 125, -20, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is 800 by 600. A positive dy scrolls down: a line bottom at 615 needs 615 - 600
        // + 6 = 21. A positive dx moves the page to the right: from x = -40 the caret should come
        // to 150, five times 30, so dx is 190. With a page offset of -20 the same rule would ask
        // for 155, but the offset may not pass 10, so dx is 30.
        const CaretScroll move =
            ScrollToCaret(c.x, c.y, c.h, c.lineTop, c.lineBottom, 800, 600, c.pageOffset);
        EXPECT_EQ(move.dx, c.dx);
        EXPECT_EQ(move.dy, c.dy);
    }
}

TEST(PageScrollingTest, FirstVisiblePageNumber) {
    // Dividing -10 by 1152 truncates to 0, so the gap above the first page still counts as page 1.
    EXPECT_EQ(FirstVisiblePageNumber(-10, 1152), 1);
    EXPECT_EQ(FirstVisiblePageNumber(1151, 1152), 1);
    EXPECT_EQ(FirstVisiblePageNumber(1152, 1152), 2);
}

// The window: the wheel and the scroll bars move the view by the same rules.
TEST(EditorWndScrollTest, WheelAndBarsMoveTheView) {
    EditorWnd window(EditorWndLanguage{});
    window.resize(1000, 700);
    window.SetPageSetup(0, 0, RECT{});
    window.SetDefaultFonts(u"Arial", 12, u"Times New Roman", 19);
    window.GetLayout().RecalcAllWithObjects(window.GetMemoryDC(), 0, 0, 0);
    window.show();
    ASSERT_TRUE(window.ComposeFrame());
    EXPECT_EQ(window.GetPaintedPageCount(), 1);

    QWheelEvent towardsUser(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.viewport(), &towardsUser);
    // One notch from the starting position: -10 + 30 = 20.
    EXPECT_EQ(window.GetScrollY(), 20);
    QWheelEvent away(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.viewport(), &away);
    // Two notches up would give 20 - 60 = -40, which the gap above the page limits to -10.
    EXPECT_EQ(window.GetScrollY(), -10);

    // The page fits the view: it stays centred.
    const int centred = (window.viewport()->width() - 807) / 2;
    EXPECT_EQ(window.GetPageOffsetX(), centred);
    window.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A page that fits has nowhere to scroll to, so the bar's step leaves the offset as it was.
    EXPECT_EQ(window.GetPageOffsetX(), centred);

    // A view narrower than the page scrolls it.
    window.resize(500, 700);
    const int width = window.viewport()->width();
    EXPECT_EQ(window.GetPageOffsetX(), 10);
    window.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The position goes from -10 to 20, and the page offset is its negative.
    EXPECT_EQ(window.GetPageOffsetX(), -30 + 10);
    window.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    // At the right end the page's right edge stands ten pixels inside the view.
    EXPECT_EQ(window.GetPageOffsetX(), -(807 - width + 10));
    // The bar counts in thousandths of the page width plus the ten-pixel edge, 817 in all.
    EXPECT_EQ(window.horizontalScrollBar()->value(), 1000 * (807 - width + 10) / (807 + 10));
}

}  // namespace
