/*
 * Connects a Qt widget to a SearchField: events become field calls, and update() then asks for a
 * repaint. The field measures and draws in a bitmap as large as the widget, which paintEvent
 * copies to the screen before adding the caret. Clipboard commands and Delete go through the
 * dialog to the main window, which finds this field again as the active one, so the field must be
 * made active first.
 */
#include "shell/search/SearchWnd.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "document/flow/Layout.h"
#include "platform/RasterDeviceContext.h"
#include "shell/search/SearchFieldHost.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorContextMenu.h"

namespace {

constexpr char16_t kBackspace = 8;
constexpr int kCaretWidth = 2;

// These numbers are shared with the main window and the context menu builder, which receive them
// as they are; a change here must be made there too.
constexpr int kCut = 40008;
constexpr int kCopy = 40009;
constexpr int kPaste = 40010;
constexpr int kDelete = 40011;
constexpr int kSelectAll = 40014;
constexpr int kInsertFormula = 40019;

// The values are given by position, so their order must match the fields of KeyModifiers: shift,
// ctrl, alt.
KeyModifiers ModifiersOf(Qt::KeyboardModifiers held) {
    return {(held & Qt::ShiftModifier) != 0, (held & Qt::ControlModifier) != 0,
            (held & Qt::AltModifier) != 0};
}

}  // namespace

// The resolution is taken from the parent, or is 96 without one, and is held at 1 or more so that
// the font heights have a usable scale. It is read once, at construction.
SearchWnd::SearchWnd(SearchFieldHost& dialog, Editor::Text* source, const FormulaNotation& notation,
                     int rightToLeft, int switchKeyboardForFormulas, QWidget* parent)
    : QWidget(parent),
      dialog_(dialog),
      field_(source, notation, rightToLeft, switchKeyboardForFormulas,
             std::max(parent ? parent->logicalDpiY() : 96, 1)) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt need not clear the background first, because paintEvent covers the whole widget with the
    // picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
}

SearchWnd::~SearchWnd() = default;

// Bitmap and context are made on first use and again whenever the widget's size differs, with at
// least one pixel each way. A pointer returned earlier dangles after such a change, so fetch it
// anew for each event.
DeviceContext* SearchWnd::MeasuringDC() {
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    if (!picture_ || picture_->Width() != w || picture_->Height() != h) {
        picture_ = std::make_shared<Bitmap>(w, h);
        dc_ = std::make_unique<RasterDeviceContext>(picture_);
    }
    return dc_.get();
}

// Select All and Insert Formula act on the field directly; unknown numbers go to the main window
// unchanged. The repaint at the end covers every branch.
void SearchWnd::RunCommand(int id) {
    switch (id) {
        case kCut:
        case kCopy:
        case kPaste:
        case kDelete:
            // The main window's handlers act on the dialog's active field.
            dialog_.SetActiveField(this);
            dialog_.RunMainCommand(id);
            break;
        case kSelectAll:
            field_.GetLayout().SelectAll();
            break;
        case kInsertFormula:
            field_.InsertFormula(MeasuringDC());
            break;
        default:
            dialog_.RunMainCommand(id);
            break;
    }
    update();
}

void SearchWnd::paintEvent(QPaintEvent*) {
    DeviceContext* dc = MeasuringDC();
    caret_ = field_.Paint(*dc, picture_->Width(), picture_->Height());
    QPainter painter(this);
    // QImage wraps the bitmap's memory without copying it, so picture_ must stay in place until
    // drawImage has returned. The row length is passed because rows may be padded.
    const QImage image(picture_->Data(), picture_->Width(), picture_->Height(),
                       picture_->BytesPerLine(), QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
    // The dialog's active field decides, not the keyboard focus, so the caret stays shown while a
    // command is given from elsewhere.
    if (dialog_.ActiveField() != this || !caret_.visible || caret_.height <= 0) return;
    // XOR with white inverts what lies beneath, so the caret shows on paper and text alike: white
    // turns black, and the dark blue (0, 0, 128) turns into (255, 255, 127).
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(caret_.x, caret_.y, kCaretWidth, caret_.height, Qt::white);
}

void SearchWnd::resizeEvent(QResizeEvent*) {
    field_.SetClientSize(width(), height());
    update();
}

// Keys are tried in a fixed order: the field's own keys, Backspace and Enter, typed text, then the
// base class. Backspace comes before the text test because its control code would fail there.
void SearchWnd::keyPressEvent(QKeyEvent* event) {
    const KeyModifiers modifiers = ModifiersOf(event->modifiers());
    keyDown_ = VirtualKeyOf(event->key());
    const int vk = keyDown_;
    // The field is told of one pressed key, that of this event; held modifiers reach it
    // separately.
    const bool handled = field_.OnKeyDown(
        keyDown_, modifiers, [vk](int key) { return key == vk; }, MeasuringDC());
    keyDown_ = 0;
    if (handled) {
        update();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Backspace:
            field_.OnChar(kBackspace);
            update();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A search text of one line: Enter runs Find Next, as the default button of every
            // find dialog does, instead of starting a second line that no text would match.
            dialog_.FindNext();
            return;
        default:
            break;
    }
    const QString text = event->text();
    // Every unit must be printable or a tab, with neither Ctrl nor Alt held. "A" (0x41) passes,
    // while Escape (0x1B) fails.
    const bool typable = !modifiers.ctrl && !modifiers.alt && !text.isEmpty() &&
                         std::all_of(text.begin(), text.end(), [](QChar c) {
                             return c.unicode() >= 0x20 || c.unicode() == u'\t';
                         });
    if (!typable) {
        // Escape and Tab go on to the dialog, which closes or moves the focus.
        QWidget::keyPressEvent(event);
        return;
    }
    // One key event can bring several UTF-16 units, and they are typed in order.
    for (QChar c : text) field_.OnChar(c.unicode());
    update();
}

void SearchWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Taking the focus leads to focusInEvent, which makes this the active field.
    setFocus();
    const QPoint at = event->position().toPoint();
    field_.OnMouseDown(MeasuringDC(), at.x(), at.y(),
                       (event->modifiers() & Qt::ShiftModifier) != 0);
    update();
}

void SearchWnd::mouseMoveEvent(QMouseEvent* event) {
    if (!field_.IsDragging()) return;
    const QPoint at = event->position().toPoint();
    field_.OnMouseMove(MeasuringDC(), at.x(), at.y());
    update();
}

void SearchWnd::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button leaves a drag with the left one running.
    if (event->button() == Qt::LeftButton) field_.OnMouseUp();
}

void SearchWnd::focusInEvent(QFocusEvent* event) {
    dialog_.SetActiveField(this);
    QWidget::focusInEvent(event);
}

// The active field is not cleared here, so a main window command given after the focus has left
// still reaches this field.
void SearchWnd::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void SearchWnd::contextMenuEvent(QContextMenuEvent* event) {
    // Read once before the menu opens. Without a selection Cut, Copy and Delete are disabled,
    // while Paste and Select All stay enabled.
    const bool selected = field_.HasSelection();
    const auto enabled = [selected](int id) {
        switch (id) {
            case kCut:
            case kCopy:
            case kDelete:
                return selected;
            case kPaste:
            case kSelectAll:
                return true;
            default:
                // The solver, Word, alignment and table items have nothing to act on here.
                return false;
        }
    };
    // The menu has two owners, the pointer and the parent widget. Deleting it through the pointer
    // also takes it off the parent's list, so it is freed once.
    std::unique_ptr<QMenu> menu = BuildContextMenu(
        enabled, dialog_.Strings(), [this](int id) { RunCommand(id); }, this);
    menu->exec(event->globalPos());
}
