/*
 * Connects the editing window to the objects that edit, undo, replay and journal its document. Qt
 * events pass through eventFilter to OnKey and OnMouse, which hand them to input_ inside a journal
 * batch; the objects built here get the session itself as their host for repainting, scrolling and
 * journalling. Work that belongs to no single event goes forward in RunPendingWork. While the
 * window is busy, both paths leave the document alone, and a replay also shuts out the mouse and
 * column drags.
 */
#include "shell/window/EditingSession.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <cassert>
#include <string>

#include "document/flow/Layout.h"
#include "platform/NoticeService.h"
#include "shell/commands/InsertCommands.h"
#include "shell/config/AppEnvironment.h"
#include "shell/language/MenuText.h"
#include "shell/operations/FormatOperations.h"
#include "shell/window/ClipboardService.h"
#include "shell/window/ColumnWidthEdit.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/PasteDownloads.h"

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;

}  // namespace

// Gives 0 for a key without a code here, such as Backspace, Enter or a digit. OnKey still passes
// that 0 to OnKeyDown and then relies on the characters.
int VirtualKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_PageUp:
            return VirtualKey::kPageUp;
        case Qt::Key_PageDown:
            return VirtualKey::kPageDown;
        case Qt::Key_End:
            return VirtualKey::kEnd;
        case Qt::Key_Home:
            return VirtualKey::kHome;
        case Qt::Key_Left:
            return VirtualKey::kLeft;
        case Qt::Key_Up:
            return VirtualKey::kUp;
        case Qt::Key_Right:
            return VirtualKey::kRight;
        case Qt::Key_Down:
            return VirtualKey::kDown;
        case Qt::Key_Delete:
            return VirtualKey::kDelete;
        case Qt::Key_Asterisk:
            return VirtualKey::kAsterisk;
        default:
            // Letters share their codes with the virtual keys.
            return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z ? qtKey : 0;
    }
}

// The window must outlive the session, as the destructor still calls it. The clipboard service
// must not be null, since clipboard_ is built from the object it points to; prompts may be null,
// and then there is no replay_.
EditingSession::EditingSession(EditorWnd& window, AppEnvironment* environment,
                               std::unique_ptr<ClipboardService> clipboard,
                               std::unique_ptr<ReplayPrompts> prompts)
    : window_(window),
      environment_(environment),
      clipboardService_(std::move(clipboard)),
      edits_(window.GetLayout(), window.GetHistory(), *this),
      undoRedo_(window.GetLayout(), window.GetHistory(), *this),
      input_(window.GetLayout(), edits_, *this),
      clipboard_(*clipboardService_, *this, edits_, window.GetLayout().IsRightToLeft()),
      prompts_(std::move(prompts)) {
    edits_.SetUndoSteps(&undoRedo_);
    if (prompts_) {
        replay_ = std::make_unique<JournalReplay>(window.GetLayout(), window.GetHistory(), *this,
                                                  undoRedo_, *this, *prompts_);
    }
    // A dragged column is an edit like any other.
    window_.SetColumnWidthRecorder([this](Editor::Table& table, int column, int pixels) {
        // A drag gets the same 0 as a refused width while a replay or a worker has the document.
        if (IsReplaying() || window_.IsBusy()) return 0;
        return RecordColumnWidth(window_.GetLayout(), edits_, window_.GetMemoryDC(), table, column,
                                 pixels);
    });
    window_.setFocusPolicy(Qt::StrongFocus);
    // Both widgets are filtered because focus is followed on the window and the mouse on its
    // viewport.
    window_.installEventFilter(this);
    window_.viewport()->installEventFilter(this);
    // Without tracking, Qt sends moves only while a button is held.
    window_.viewport()->setMouseTracking(true);
#ifndef NDEBUG
    // Whenever the event loop is about to wait, every journal batch an event opened is closed.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread())) {
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { assert(!HasJournalBatchLeftOpen()); });
    }
#endif
}

EditingSession::~EditingSession() {
    // The recorder captured this, so it must be gone from the window before the session is.
    window_.SetColumnWidthRecorder(nullptr);
    window_.viewport()->removeEventFilter(this);
    window_.removeEventFilter(this);
}

std::vector<std::string> EditingSession::ReadWithWebPictures(const std::function<void()>& read) {
    const LanguageLoader* strings = window_.GetUiStrings();
    const auto look = [strings](std::u16string_view key) {
        return strings ? ToQString(strings->GetString(key)) : QString();
    };
    // The object has to stand before read() starts and last until Missing() has been taken.
    // Whenever its callback marks the window busy, eventFilter and RunPendingWork keep off the
    // document.
    PasteDownloads downloads({&window_,
                              {look(u"DownloadingStatusDialog"), look(u"Downloading"),
                               look(u"Cancel")},
                              [this](bool busy) { window_.SetBusy(busy); },
                              pasteDownloadLimits_});
    read();
    return downloads.Missing();
}

// Call this once the window has the new setup, because the record is filled from the window's
// current one.
void EditingSession::RecordPageSetup() {
    // The file stores the page: the change is one to save, and a replay sets the page again. The
    // page setup never was an undo step, so the record stays off the history.
    PageSetupOperation record(window_.GetPageSetup());
    // Nothing is edited between the two captures, so the record holds the same cursor before and
    // after.
    record.CaptureCursorBefore(&window_.GetLayout());
    record.CaptureCursorAfter(&window_.GetLayout());
    JournalOperation(record);
    SetModified(true);
}

// Writes no journal record, unlike RecordPageSetup, so a page set again by a replay is not
// recorded a second time.
void EditingSession::SetUpPage(const Editor::PageSetup& page) {
    window_.ApplyPageSetup(page);
    SetModified(true);
}

// Runs the kept insertion first, then pending undo steps, then the replay. The result is 0 unless
// the replay step sets the restart flag.
int EditingSession::RunPendingWork() {
    // A tick comes from the event loop, also from a dialog's: no event left a batch open.
    assert(!HasJournalBatchLeftOpen());
    // While a worker owns the document, nothing touches it.
    if (window_.IsBusy()) return 0;
    // Also ends the journal batch of an insertion the layout no longer keeps.
    edits_.InsertKeptFragmentStep();
    undoRedo_.RunPendingSteps();
    int restart = 0;
    // The busy state is read afresh, as the steps above ran after the first check.
    if (replay_) replay_->RunStep(window_.IsBusy(), &restart);
    return restart;
}

bool EditingSession::eventFilter(QObject* watched, QEvent* event) {
    // Nothing reaches the document while a worker owns it or before the window has its back
    // buffer, in which the layout measures.
    if (window_.IsBusy() || !window_.GetMemoryDC()) return QObject::eventFilter(watched, event);
    // Returning true ends the event here, and the widget's own handler does not see it.
    switch (event->type()) {
        case QEvent::KeyPress:
            // During a replay the input lets a paused replay go on, and does nothing else.
            return OnKey(static_cast<const QKeyEvent&>(*event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // A replay owns the caret and the selection.
            if (IsReplaying()) return true;
            if (watched == window_.viewport()) return OnMouse(static_cast<QMouseEvent&>(*event));
            break;
        // Focus events reach input_ and still go on to the window, since the break leads to the
        // base filter, which returns false.
        case QEvent::FocusIn:
            if (watched == &window_) input_.OnFocusIn();
            break;
        case QEvent::FocusOut:
            if (watched == &window_) input_.OnFocusOut();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool EditingSession::OnKey(const QKeyEvent& event) {
    // All that one key records reaches the journal in one piece.
    JournalBatch batch(*this);
    // Makes Invalidate choose InvalidateEdited for repaints requested during this key; the old
    // value comes back on every return.
    const QScopedValueRollback<bool> inKey(inKey_, true);
    const Qt::KeyboardModifiers held = event.modifiers();
    const KeyModifiers modifiers{(held & Qt::ShiftModifier) != 0, (held & Qt::ControlModifier) != 0,
                                 (held & Qt::AltModifier) != 0};
    keyDown_ = VirtualKeyOf(event.key());
    // A key press first, then the characters it types.
    input_.OnKeyDown(keyDown_, modifiers);
    // keyDown_ holds the code only while OnKeyDown runs and is 0 again before characters go out.
    // The copy serves the return value.
    const int vk = keyDown_;
    keyDown_ = 0;
    // These keys' characters, 8, 13 and 27, lie below 0x20 and would be dropped by the text loop.
    // Standing before the modifier check, they are also sent with Ctrl or Alt held.
    switch (event.key()) {
        case Qt::Key_Backspace:
            input_.OnChar(kBackspace);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            input_.OnChar(kEnter);
            return true;
        case Qt::Key_Escape:
            input_.OnChar(kEscape);
            return true;
        default:
            break;
    }
    // Ctrl or Alt types no text. Ctrl+C is consumed because C has a code; Ctrl+5 has none and goes
    // on to the window.
    if (modifiers.ctrl || modifiers.alt) return vk != 0;
    const QString text = event.text();
    bool typed = false;
    for (QChar c : text) {
        // Of the control characters only the tab passes. Text goes out by UTF-16 unit, so a
        // surrogate pair takes two calls.
        if (c.unicode() >= 0x20 || c.unicode() == u'\t') {
            input_.OnChar(c.unicode());
            typed = true;
        }
    }
    return typed || vk != 0;
}

bool EditingSession::OnMouse(const QMouseEvent& event) {
    JournalBatch batch(*this);
    const QPoint at = event.position().toPoint();
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            // False leaves other buttons to the window's own handling.
            if (event.button() != Qt::LeftButton) return false;
            window_.setFocus();
            input_.OnMouseDown(at.x(), at.y(), (event.modifiers() & Qt::ShiftModifier) != 0);
            return true;
        // Qt sends this in place of the second press, so OnMouseDown does not run for it; a
        // release still follows.
        case QEvent::MouseButtonDblClick:
            if (event.button() != Qt::LeftButton) return false;
            input_.OnDoubleClick(at.x(), at.y());
            return true;
        case QEvent::MouseMove:
            input_.OnMouseMove(at.x(), at.y());
            // A move is kept from the window only while the mouse is selecting.
            return input_.IsMouseSelecting();
        case QEvent::MouseButtonRelease:
            if (event.button() != Qt::LeftButton) return false;
            input_.OnMouseUp();
            return true;
        default:
            return false;
    }
}

DeviceContext* EditingSession::GetMemoryDC() {
    return window_.GetMemoryDC();
}

int EditingSession::GetClientHeight() const {
    return window_.viewport()->height();
}

int EditingSession::GetPagesRightEdge() const {
    return window_.GetPageOffsetX() + window_.GetPageGeometry().pageWidthPx;
}

void EditingSession::RequestScrollToCaret() {
    window_.RequestScrollToCaret();
}

// Outside a key the whole viewport is marked; Qt merges such updates into one later paint, so
// repeated calls cost little.
void EditingSession::Invalidate() {
    if (inKey_) {
        window_.InvalidateEdited();
    } else {
        window_.viewport()->update();
    }
}

void EditingSession::CaptureMouse(bool) {
    // Qt keeps the mouse with the widget the button went down in.
}

void EditingSession::SetPointerShape(int resizeMode) {
    static constexpr Qt::CursorShape kShapes[] = {Qt::ArrowCursor, Qt::SizeFDiagCursor,
                                                  Qt::SizeHorCursor, Qt::SizeVerCursor};
    // Values outside 0 to 3, such as -1 or 4, fall back to the arrow and keep the index within
    // kShapes.
    const int mode = resizeMode >= 0 && resizeMode < 4 ? resizeMode : 0;
    window_.viewport()->setCursor(kShapes[mode]);
}

void EditingSession::ShowTextCaret(int, int, int, bool) {
    // The window draws the caret where its last paint put it.
    Invalidate();
}

void EditingSession::DestroyTextCaret() {
    Invalidate();
}

void EditingSession::InsertFormulaElement(const MEObjectParameter& element) {
    if (inserts_) inserts_->InsertFormulaElement(element);
}

void EditingSession::ReportRefusedStep() {
    Notices().Notice(refusedStepNotice_);
}

void EditingSession::JournalOperation(EditorOperation& operation) {
    // Having no environment means having no journal, which is no failure. A failed write is
    // reported, but the edit is not taken back here.
    if (environment_ && !environment_->JournalOperation(operation)) ReportJournalFailure();
}

void EditingSession::BeginJournalBatch() {
    // Batches nest. The depth is counted even without an environment, because
    // HasJournalBatchLeftOpen relies on it.
    ++batchDepth_;
    if (environment_) environment_->BeginJournalBatch();
}

void EditingSession::EndJournalBatch() {
    // The guard keeps an unmatched end from taking the depth below 0.
    if (batchDepth_ > 0) --batchDepth_;
    if (environment_ && !environment_->EndJournalBatch()) ReportJournalFailure();
}

bool EditingSession::HasJournalBatchLeftOpen() const {
    // One batch may outlive its event, the one held for a kept insertion. Depth 1 is then
    // expected, otherwise 0; any other depth counts as left open.
    return batchDepth_ != (edits_.IsBatchHeldForKeptInsertion() ? 1 : 0);
}

void EditingSession::SetModified(bool modified) {
    window_.SetModified(modified ? 1 : 0);
}

// The new layout takes over notation, direction and keyboard switching from the window and its
// document, and belongs to the caller.
std::unique_ptr<Editor::Layout> EditingSession::MakeDocumentLayout() {
    const Editor::Layout& document = window_.GetLayout();
    return std::make_unique<Editor::Layout>(nullptr, window_.GetNotation(),
                                            document.IsRightToLeft(),
                                            document.GetSwitchKeyboardForFormulas());
}

int EditingSession::GetLayoutWidth() const {
    return window_.GetLayoutWidth();
}

void EditingSession::GetPageMetrics(int* pageHeight, int* pageGap, int* top, int* bottom) const {
    window_.GetPageMetrics(pageHeight, pageGap, top, bottom);
}

void EditingSession::RunInitialization(Editor::Layout& layout) {
    layout.RecalcAllWithObjects(window_.GetMemoryDC(), 0, 0, 0);
}

std::u16string EditingSession::GetTempFilePrefix() const {
    return environment_ ? environment_->MakeTempFilePrefix(true) : std::u16string();
}

std::u16string EditingSession::NextPictureName() {
    // Static, so sessions without an environment share one count and do not repeat a name within
    // the process; the first is "1".
    static int32_t withoutEnvironment = 0;
    const int32_t number = environment_ ? environment_->NextTempImage() : ++withoutEnvironment;
    const std::string digits = std::to_string(number);
    // The digits are ASCII, so widening them one by one gives valid UTF-16.
    return std::u16string(digits.begin(), digits.end());
}

std::u16string EditingSession::GetVersionText() const {
    return environment_ ? environment_->GetVersionText() : std::u16string();
}
