#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "platform/RasterDeviceContext.h"
#include "shell/window/CaretBlink.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/PaintView.h"

// Painting: every paint is composed in the back buffer and shown with one copy; the caret's
// blink repaints only the caret.

namespace {

constexpr int kCaretWidth = 2;

}  // namespace

ViewPlacement EditorWnd::Placement() const {
    ViewPlacement view;
    view.geometry = geometry_;
    view.pageGap = pageSetup_.pageGap;
    view.pageOffsetX = pageOffsetX_;
    view.scrollY = scrollY_;
    view.clientWidth = backBuffer_->Width();
    view.clientHeight = backBuffer_->Height();
    view.rightToLeft = rightToLeft_;
    return view;
}

void EditorWnd::TakeOutcome(const PaintOutcome& out) {
    repaintNeeded_ = out.repaintNeeded;
    // A table that widened its columns after it was drawn, or a draw cut short: the picture
    // is not the layout's, and the next paint draws the whole view.
    if (repaintNeeded_) drawnView_ = ViewSnapshot{};
    keptFragmentPending_ = out.keptFragmentPending;
    pageCount_ = out.pageCount;
    caret_ = CaretState{out.caretX, out.caretY, out.caretHeight, out.caretVisible != 0};
}

bool EditorWnd::ComposeFrame() {
    if (!backBuffer_) CreateBackBuffer();
    // A worker owns the document, or it is being laid out: the view keeps its last picture.
    if (busy_.load() || !layout_->IsUpToDate()) {
        drawnView_ = ViewSnapshot{};
        return false;
    }
    repaintNeeded_ = 0;
    const ViewPlacement view = Placement();
    if (!LayOutView(*layout_, *memoryDC_, view, tableHeaders_.get())) return false;
    drawnView_ = TakeViewSnapshot(*layout_, view);
    TakeOutcome(DrawView(*layout_, *memoryDC_, view, environment_));
    return true;
}

void EditorWnd::InvalidateEdited() {
    if (editedRepaintPosted_) return;
    editedRepaintPosted_ = true;
    // After the key's work, so that the view is laid out once for all that the key did.
    QMetaObject::invokeMethod(
        this, [this] { RepaintEdited(); }, Qt::QueuedConnection);
}

// The rows the edit may have changed are drawn in the back buffer, with everything a whole
// paint draws there, and only they and the caret's old and new places are shown again; a change
// that can reach further paints the whole view.
void EditorWnd::RepaintEdited() {
    editedRepaintPosted_ = false;
    if (!backBuffer_ || busy_.load() || !layout_->IsUpToDate()) {
        viewport()->update();
        return;
    }
    const ViewPlacement view = Placement();
    const CaretState before = caret_;
    if (!LayOutView(*layout_, *memoryDC_, view, tableHeaders_.get())) {
        viewport()->update();
        return;
    }
    ViewSnapshot now = TakeViewSnapshot(*layout_, view);
    const std::optional<RowBand> band = DamagedRows(drawnView_, now);
    if (!band) {
        viewport()->update();
        return;
    }
    repaintNeeded_ = 0;
    const RECT rows{0, band->top, view.clientWidth, band->bottom};
    memoryDC_->SetPaintArea(&rows);
    drawnView_ = std::move(now);
    TakeOutcome(DrawView(*layout_, *memoryDC_, view, environment_));
    memoryDC_->SetPaintArea(nullptr);
    QRegion changed = CaretRectOf(before) | CaretRect();
    if (!band->IsEmpty())
        changed |= QRect(0, band->top, view.clientWidth, band->bottom - band->top);
    unshown_ |= changed;
    viewport()->update(changed);
    RestartBlinkIfMoved(before);
    UpdateScrollBars();
    if (scrollToCaretPending_) ScrollToCaret();
}

// A caret that moved shows at once: the blink starts afresh.
void EditorWnd::RestartBlinkIfMoved(const CaretState& before) {
    if (caret_.x != before.x || caret_.y != before.y || caret_.height != before.height) {
        caretBlink_->Restart();
    }
}

bool EditorWnd::event(QEvent* event) {
    if (event->type() == QEvent::KeyboardLayoutChange) {
        viewport()->update();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void EditorWnd::paintEvent(QPaintEvent* event) {
    // The caret's blink repaints the caret alone, and a repaint after an edit the rows it drew,
    // over the picture composed last.
    const bool blinkOnly = backBuffer_ && CaretRect().contains(event->rect());
    const bool drawnAlready = backBuffer_ && (event->region() - unshown_).isEmpty();
    unshown_ -= event->region();
    const bool partOnly = blinkOnly || drawnAlready;
    const CaretState before = caret_;
    const bool composed = partOnly ? !busy_.load() : ComposeFrame();
    QPainter painter(viewport());
    const QImage image(backBuffer_->Data(), backBuffer_->Width(), backBuffer_->Height(),
                       backBuffer_->BytesPerLine(), QImage::Format_RGB32);
    const QRect shown = event->rect();
    painter.drawImage(shown.topLeft(), image, shown);
    if (!composed) return;
    RestartBlinkIfMoved(before);
    if (hasFocus() && caretBlink_->IsShown()) ShowCaret(painter);
    if (partOnly) return;
    UpdateScrollBars();
    if (scrollToCaretPending_) ScrollToCaret();
}

void EditorWnd::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    caretBlink_->Restart();
    viewport()->update(CaretRect());
}

void EditorWnd::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    caretBlink_->Stop();
    viewport()->update(CaretRect());
}

bool EditorWnd::IsCaretShown() const {
    return caretBlink_->IsShown();
}

QRect EditorWnd::CaretRect() const {
    return CaretRectOf(caret_);
}

QRect EditorWnd::CaretRectOf(const CaretState& caret) {
    return QRect(caret.x, caret.y, kCaretWidth, caret.height);
}

// A solid caret two pixels wide, inverted over what the document shows.
void EditorWnd::ShowCaret(QPainter& painter) const {
    if (!caret_.visible || caret_.height <= 0) return;
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(caret_.x, caret_.y, kCaretWidth, caret_.height, Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void EditorWnd::OnHeaderItemChanged(int id, int item) {
    if (busy_.load()) return;
    if (!tableHeaders_->OnItemChanged(id, item, memoryDC_.get())) return;
    SetModified(1);
    viewport()->update();
}
