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

bool EditorWnd::ComposeFrame() {
    if (!backBuffer_) CreateBackBuffer();
    // A worker owns the document, or it is being laid out: the view keeps its last picture.
    if (busy_.load() || !layout_->IsUpToDate()) return false;
    repaintNeeded_ = 0;
    ViewPlacement view;
    view.geometry = geometry_;
    view.pageGap = pageSetup_.pageGap;
    view.pageOffsetX = pageOffsetX_;
    view.scrollY = scrollY_;
    view.clientWidth = backBuffer_->Width();
    view.clientHeight = backBuffer_->Height();
    view.rightToLeft = rightToLeft_;
    const PaintOutcome out =
        PaintView(*layout_, *memoryDC_, view, tableHeaders_.get(), environment_);
    if (!out.drawn) return false;
    repaintNeeded_ = out.repaintNeeded;
    keptFragmentPending_ = out.keptFragmentPending;
    pageCount_ = out.pageCount;
    caret_ = CaretState{out.caretX, out.caretY, out.caretHeight, out.caretVisible != 0};
    return true;
}

bool EditorWnd::event(QEvent* event) {
    if (event->type() == QEvent::KeyboardLayoutChange) {
        viewport()->update();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void EditorWnd::paintEvent(QPaintEvent* event) {
    // The caret's blink repaints the caret alone, over the picture composed last.
    const bool blinkOnly = backBuffer_ && CaretRect().contains(event->rect());
    const CaretState before = caret_;
    const bool composed = blinkOnly ? !busy_.load() : ComposeFrame();
    QPainter painter(viewport());
    const QImage image(backBuffer_->Data(), backBuffer_->Width(), backBuffer_->Height(),
                       backBuffer_->BytesPerLine(), QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
    if (!composed) return;
    // A caret that moved shows at once: the blink starts afresh.
    if (caret_.x != before.x || caret_.y != before.y || caret_.height != before.height) {
        caretBlink_->Restart();
    }
    if (hasFocus() && caretBlink_->IsShown()) ShowCaret(painter);
    if (blinkOnly) return;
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
    return QRect(caret_.x, caret_.y, kCaretWidth, caret_.height);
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
