/*
 * The editing window owns the layout, the memory device context it is measured in, the page setup
 * and the undo history, and answers the questions that decide which commands are enabled. A page
 * setup flows one way: it is normalized, turned into pixel geometry at the memory context's
 * resolution, handed to the layout, and then used for the horizontal offset and the scroll
 * position. A new document takes the page setup first and then the default fonts, whose setting
 * resets the layout. The state queries mostly ask the layout for its active object and compare its
 * type code.
 */
#include "shell/window/EditorWnd.h"

#include <QContextMenuEvent>

#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"
#include "platform/DeviceContext.h"
#include "platform/LogFont.h"
#include "platform/MulDiv.h"
#include "platform/RasterDeviceContext.h"
#include "shell/config/AppEnvironment.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/window/CaretBlink.h"
#include "shell/window/PaintView.h"

// Construction, the page setup, the document state and the state queries of the editing window.

namespace {

// Type codes of embedded objects and blocks that the queries ask about.
constexpr int kFormulaObject = 1;
constexpr int kImageObject = 2;
constexpr int kScribedFormulaObject = 5;
constexpr int kScribedImageObject = 6;
constexpr int kFirstAlignmentCommand = 6;
constexpr int kLastAlignmentCommand = 8;

// A COLORREF holds blue in its high byte, then green, then red: 0x800000 is a dark blue and
// 0xFF0000 below a full blue.
constexpr COLORREF kDefaultTextColor = 0x800000;
constexpr COLORREF kDefaultFormulaColor = 0xFF0000;

// A negative lfHeight asks for a character height in pixels, not a cell height. A point is 1/72
// inch, so 12 points at 96 dpi give -(12 * 96 / 72) = -16.
LOGFONTW DefaultFont(const std::u16string& face, int points, int dpiY, bool italic) {
    LOGFONTW font;
    font.lfHeight = -MulDiv(points, dpiY, 72);
    font.lfItalic = italic ? 1 : 0;
    font.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(font, face);
    return font;
}

}  // namespace

// Members are initialized in the order the class declares them, not the order written here. The
// layout and both texts are built from notation_, rightToLeft_ and englishFormulas_, so these must
// stay declared ahead of them.
EditorWnd::EditorWnd(const EditorWndLanguage& language, AppEnvironment* environment,
                     QWidget* parent)
    : QAbstractScrollArea(parent),
      notation_(language.notation),
      rightToLeft_(language.rightToLeft),
      englishFormulas_(language.englishFormulas),
      layout_(
          std::make_unique<Editor::Layout>(nullptr, &notation_, rightToLeft_, englishFormulas_)),
      memoryDC_(std::make_unique<RasterDeviceContext>()),
      tableHeaders_(std::make_unique<TableHeaders>()),
      findText_(std::make_unique<Editor::Text>(nullptr, &notation_, englishFormulas_, 0)),
      replaceText_(std::make_unique<Editor::Text>(nullptr, &notation_, englishFormulas_, 0)),
      environment_(environment) {
    // The page setup stays zero (gap 10) until the first SetPageSetup. Switching the keyboard
    // to US English at start has no counterpart here: the keyboard service answers the layout.
    memoryDC_->SetBkMode(TRANSPARENT);
    // With both bars always shown, the viewport does not change its size as the document grows or
    // shrinks.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every paint fills the whole view from the back buffer: nothing to erase first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // A blink repaints just the caret's rectangle, not the whole view.
    caretBlink_ = new CaretBlink(this, [this] { viewport()->update(CaretRect()); });
    ConnectScrollBars();
    ResetScrollBars();
}

EditorWnd::~EditorWnd() {
    // The bars point into the layout's tables: they go first.
    tableHeaders_->Clear();
}

// --- Page setup.

void EditorWnd::SetPageSetup(int paperWidth, int paperHeight, const RECT& margins) {
    pageSetup_ = NormalizePageSetup(paperWidth, paperHeight, margins.left, margins.top,
                                    margins.right, margins.bottom);
    // The geometry comes before the offset, which reads the page width in pixels from it. The 1 is
    // passed on to the layout's SetWidth as its allBlocks argument.
    UpdatePageGeometry(1);
    UpdatePageOffset();
    // The view starts one gap above the first page: with a gap of 10, scrollY_ is -10.
    scrollY_ = -pageSetup_.pageGap;
}

// Only the stored setup changes. The layout keeps its width and page metrics until
// UpdatePageGeometry runs.
void EditorWnd::SetMargins(const RECT& margins) {
    pageSetup_.SetMargins(margins.left, margins.top, margins.right, margins.bottom);
}

RECT EditorWnd::GetMargins() const {
    const auto m = pageSetup_.GetMargins();
    return RECT{m.left, m.top, m.right, m.bottom};
}

void EditorWnd::UpdatePageGeometry(int allBlocks) {
    geometry_ = ComputePageGeometry(pageSetup_, memoryDC_->GetDeviceCaps(LOGPIXELSX),
                                    memoryDC_->GetDeviceCaps(LOGPIXELSY));
    layout_->SetScale(geometry_.scale);
    // The text width is in the page setup's own units, while the metrics below are in pixels. A
    // paper width of 210 with side margins of 20 and 30 leaves 160.
    layout_->SetWidth(pageSetup_.paperWidth - pageSetup_.rightMargin - pageSetup_.leftMargin,
                      allBlocks);
    layout_->SetPageMetrics(geometry_.pageHeightPx, geometry_.PageBreakGap(pageSetup_.pageGap),
                            geometry_.marginTopPx, geometry_.marginBottomPx);
}

void EditorWnd::GetPageMetrics(int* pageHeight, int* pageGap, int* top, int* bottom) const {
    *pageHeight = geometry_.pageHeightPx;
    *pageGap = geometry_.PageBreakGap(pageSetup_.pageGap);
    *top = geometry_.marginTopPx;
    *bottom = geometry_.marginBottomPx;
}

// The offset depends on the client width as well as on the page, so it has to be computed again
// when either changes.
void EditorWnd::UpdatePageOffset() {
    pageOffsetX_ =
        page_scrolling::PageOffsetX(ClientWidth(), geometry_.pageWidthPx, rightToLeft_ != 0);
}

int EditorWnd::GetPageCount() const {
    return CountPages(*layout_, geometry_.marginTopPx, scrollY_);
}

// --- Document state.

void EditorWnd::SetDefaultFonts(const std::u16string& textFace, int textPoints,
                                const std::u16string& formulaFace, int formulaPoints) {
    // The undo and redo records belong to the content that Reset replaces, so they go first.
    ClearHistory();
    const int dpiY = memoryDC_->GetDeviceCaps(LOGPIXELSY);
    const LOGFONTW text = DefaultFont(textFace, textPoints, dpiY, false);
    const LOGFONTW formula = DefaultFont(formulaFace, formulaPoints, dpiY, true);
    // The header bars point into the layout's tables and must be gone before Reset.
    tableHeaders_->Clear();
    layout_->Reset(&text, kDefaultTextColor, &formula, kDefaultFormulaColor);
}

// Nothing here asks for a repaint; EditingSession::StartEmptyDocument does so after the call. The
// zero paper size and margins still pass through NormalizePageSetup like any other setup.
void EditorWnd::StartEmptyDocument() {
    filePictureCounter_.reset();
    SetPageSetup(0, 0, RECT{});
    SetDefaultFonts(
        AppEnvironment::GetDefaultTextFontName(), AppEnvironment::GetDefaultTextFontSize(),
        AppEnvironment::GetDefaultFormulaFontName(), AppEnvironment::GetDefaultFormulaFontSize());
}

void EditorWnd::ClearHistory() {
    history_.ClearDone();
    history_.ClearUndone();
}

void EditorWnd::GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                              int withFormula) {
    layout_->GetCharFormat(font, color, mask, withText, withFormula);
}

void EditorWnd::GetParagraphFormat(int* alignment, float* lineSpacing, int* leftOffset,
                                   int* rightOffset) {
    layout_->GetParagraphFormat(alignment, lineSpacing, leftOffset, rightOffset);
}

void EditorWnd::CloseModalDialog() {
    if (modalDialog_) modalDialog_->close();
}

// The window keeps ownership of the context; callers must not delete it or hold it longer than the
// window lives.
DeviceContext* EditorWnd::GetMemoryDC() const {
    return memoryDC_.get();
}

void EditorWnd::SetTableHeaderMaker(TableHeaderMaker maker) {
    tableHeaders_->SetMaker(std::move(maker));
    layout_->SetTablesValid(0);
}

// --- State queries.

namespace {

// 0 stands for no active object. It equals none of the type codes above, so the queries answer
// false without a null check of their own.
int ActiveType(Editor::Layout& layout) {
    const Editor::ExtObject* active = layout.GetActiveObject();
    return active ? active->GetType() : 0;
}

}  // namespace

bool EditorWnd::HasSelection(int any) {
    return layout_->HasSelection(any);
}

bool EditorWnd::HasNoActiveObject() {
    return layout_->GetActiveObject() == nullptr;
}

bool EditorWnd::IsFormulaActive() {
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // layout.
    return ::IsFormulaActive(*layout_);
}

bool EditorWnd::IsImageActive() {
    return ActiveType(*layout_) == kImageObject;
}

bool EditorWnd::IsScribedObjectActive() {
    const int type = ActiveType(*layout_);
    return type == kScribedFormulaObject || type == kScribedImageObject;
}

// The side is written in every case, so the pointer must not be null. The answer tells whether a
// scribed image is active, and side stays 0 when none is.
bool EditorWnd::GetActiveScribedImageSide(int* side) {
    *side = 0;
    if (ActiveType(*layout_) != kScribedImageObject) return false;
    if (const auto* scribed = dynamic_cast<Editor::ScribedExtObject*>(layout_->GetActiveObject())) {
        *side = scribed->GetCaptionSide();
    }
    return true;
}

bool EditorWnd::IsInFormulaElementOfType(int code) {
    if (ActiveType(*layout_) != kFormulaObject) return false;
    // The type code is checked first and the cast second; a null cast result also gives false.
    auto* formula = dynamic_cast<Editor::FormulaObject*>(layout_->GetActiveObject());
    return formula && formula->GetActiveOfType(code) != nullptr;
}

bool EditorWnd::IsCaretInTable() {
    return ::IsCaretInTable(*layout_);
}

bool EditorWnd::CanCopy() {
    // The find-and-replace dialog's own fields come first once that dialog exists.
    return HasSelection(1);
}

// Either is enough: a formula that is active, or one that lies in the selection.
bool EditorWnd::CanSolve() {
    return IsFormulaActive() || HasSelectedFormula();
}

bool EditorWnd::HasSelectedFormula() {
    return layout_->GetSelectedFormulaObject() != nullptr;
}

// Only codes 6 to 8 reach the layout; 5 or 9, for example, is refused without asking it.
bool EditorWnd::IsTableCommandEnabled(int code) {
    if (code < kFirstAlignmentCommand || code > kLastAlignmentCommand) return false;
    return layout_->IsTableCommandEnabled(code);
}

// No menu while a worker owns the document: its enabling rules read the layout.
void EditorWnd::contextMenuEvent(QContextMenuEvent* event) {
    // busy_ is read before anything else, since building the menu would already read the layout.
    // Without a handler the event has no effect.
    if (busy_.load() || !contextMenuHandler_) return;
    // The position is in screen coordinates, not relative to the viewport.
    contextMenuHandler_(event->globalPos());
}
