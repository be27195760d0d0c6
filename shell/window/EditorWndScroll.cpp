/*
 * Turns scroll bar actions, wheel turns and caret requests into the two numbers that place the
 * view, scrollY_ and pageOffsetX_. Each handler passes the current numbers to page_scrolling,
 * stores the answer, sets the bar from it and asks for a repaint. The paint then sets both bars
 * again from the page count it found, and after that may move the view to the caret. Resizing
 * replaces the back buffer that those paints draw in.
 */
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "document/flow/Layout.h"
#include "platform/RasterDeviceContext.h"
#include "shell/window/EditorWnd.h"

// The view's size, its scroll bars, the wheel and bringing the caret into view.

namespace {

ScrollCode CodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::kLineBack;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::kLineForth;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::kPageBack;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::kPageForth;
        case QAbstractSlider::SliderMove:
            return ScrollCode::kThumb;
        case QAbstractSlider::SliderToMinimum:
            return ScrollCode::kStart;
        case QAbstractSlider::SliderToMaximum:
            return ScrollCode::kEnd;
        default:
            return ScrollCode::kOther;
    }
}

}  // namespace

int EditorWnd::ClientWidth() const {
    return viewport()->width();
}

int EditorWnd::ClientHeight() const {
    return viewport()->height();
}

void EditorWnd::ConnectScrollBars() {
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(horizontalScrollBar(), action, false); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(verticalScrollBar(), action, true); });
}

void EditorWnd::ResetScrollBars() {
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        const QSignalBlocker block(bar);
        bar->setRange(0, kScrollUnits - 1);
        bar->setPageStep(0);
        bar->setValue(0);
    }
}

// A bar of 1000 units of which page are seen: Qt's range ends where the thumb's start can go.
void EditorWnd::SetScrollBar(QScrollBar* bar, ScrollBarState state) {
    // With signals blocked, Qt's scroll area hears neither the new range nor the new value, so
    // setting a bar never starts another scroll.
    const QSignalBlocker block(bar);
    // A page of 250 units gives the range 0 to 750; a page larger than the whole bar gives 0 to 0.
    bar->setRange(0, std::max(0, kScrollUnits - state.page));
    bar->setPageStep(state.page);
    bar->setSingleStep(1);
    bar->setValue(state.position);
}

void EditorWnd::OnScrollAction(QScrollBar* bar, int action, bool vertical) {
    if (applyingScroll_) return;
    applyingScroll_ = true;
    const ScrollCode code = CodeOf(action);
    // Qt has already moved the slider position for this action but not yet the value. The value
    // set while applying it also replaces that position, so the bar ends where the view does.
    const int thumb = bar->sliderPosition();
    if (vertical) {
        ApplyVertical(code, thumb);
    } else {
        ApplyHorizontal(code, thumb);
    }
    applyingScroll_ = false;
}

void EditorWnd::ApplyHorizontal(ScrollCode code, int thumb) {
    if (busy_.load()) return;
    // The page offset is the scroll position with its sign turned: scrolled 40 pixels to the
    // right, pageOffsetX_ is -40.
    const auto view = page_scrolling::ScrollHorizontally(code, thumb, -pageOffsetX_, ClientWidth(),
                                                         geometry_.pageWidthPx, rightToLeft_ != 0);
    SetScrollBar(horizontalScrollBar(), view.bar);
    pageOffsetX_ = -view.x;
    viewport()->update();
}

void EditorWnd::ApplyVertical(ScrollCode code, int thumb) {
    if (busy_.load()) return;
    // Widened before the multiplication, so that a long document does not overflow an int. The
    // count is that of the last paint.
    const int64_t total = int64_t{pageCount_} * Pitch();
    const auto view = page_scrolling::ScrollVertically(
        code, thumb, scrollY_, ClientHeight(), pageSetup_.pageGap, total, layout_->GetHeight());
    SetScrollBar(verticalScrollBar(), view.bar);
    scrollY_ = view.scrollY;
    viewport()->update();
}

void EditorWnd::wheelEvent(QWheelEvent* event) {
    // Accepted even while a worker is busy, so that the turn is not passed on to a parent widget.
    event->accept();
    if (busy_.load()) return;
    const int64_t total = int64_t{pageCount_} * Pitch();
    const auto view = page_scrolling::ScrollByWheel(event->angleDelta().y(), scrollY_,
                                                    ClientHeight(), pageSetup_.pageGap, total);
    SetScrollBar(verticalScrollBar(), view.bar);
    scrollY_ = view.scrollY;
    viewport()->update();
}

void EditorWnd::scrollContentsBy(int, int) {}

// The scroll bars after a paint. The vertical range leaves out the pages' foot bands.
void EditorWnd::UpdateScrollBars() {
    // With a gap of 20 and pages 1000 pixels high, three pages give 3060.
    const int64_t range = (int64_t{pageSetup_.pageGap} + geometry_.pageHeightPx) * pageCount_;
    SetScrollBar(verticalScrollBar(), page_scrolling::ToScrollBar(range, ClientHeight(), scrollY_));
    SetScrollBar(horizontalScrollBar(),
                 page_scrolling::ToScrollBar(geometry_.pageWidthPx, ClientWidth(), -pageOffsetX_));
}

void EditorWnd::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    CreateBackBuffer();
    UpdatePageOffset();
}

// A buffer of the view's size; what the old one showed stays in its corner, so that a view
// that a worker keeps from painting still shows its last picture.
void EditorWnd::CreateBackBuffer() {
    // At least one pixel each way, so that a view without area still has a bitmap to draw in.
    const int width = std::max(1, ClientWidth());
    const int height = std::max(1, ClientHeight());
    // A buffer that already fits is kept with its picture and its place in the device context.
    if (backBuffer_ && backBuffer_->Width() == width && backBuffer_->Height() == height) return;
    auto buffer = std::make_shared<Bitmap>(width, height, kBackgroundColor);
    if (backBuffer_) {
        // Only the part common to both sizes is copied: going from 800 by 600 to 1000 by 500 takes
        // 800 columns of 500 rows, and the rest stays background.
        const int rows = std::min(height, backBuffer_->Height());
        const int columns = std::min(width, backBuffer_->Width());
        for (int y = 0; y < rows; ++y) {
            std::copy_n(backBuffer_->Row(y), columns, buffer->Row(y));
        }
    }
    backBuffer_ = buffer;
    // The device context must follow the swap, or drawing would go on in the old bitmap while
    // paints show the new one.
    memoryDC_->SelectBitmap(backBuffer_);
    memoryDC_->SetBkMode(TRANSPARENT);
}

void EditorWnd::ScrollToCaret() {
    // Cleared before the early return below, so that a request is used up even when the caret is
    // already in view.
    scrollToCaretPending_ = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    layout_->GetCaretLineInfo(&left, &top, &right, &bottom);
    // Works from the caret position the last drawing stored, so it has to run after one.
    const auto move = page_scrolling::ScrollToCaret(caret_.x, caret_.y, caret_.height, top, bottom,
                                                    ClientWidth(), ClientHeight(), pageOffsetX_);
    if (move.dx == 0 && move.dy == 0) return;
    pageOffsetX_ += move.dx;
    scrollY_ += move.dy;
    // The bars were set before this move; the paint asked for here brings them up to date.
    viewport()->update();
}
