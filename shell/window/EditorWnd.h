#pragma once

#include <QAbstractScrollArea>
#include <QRegion>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/record/PageSetup.h"
#include "formula/interface/FormulaNotation.h"
#include "platform/CVFile.h"
#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"
#include "shell/language/LanguageLoader.h"
#include "shell/operations/OperationHistory.h"
#include "shell/window/EditorWndLanguage.h"
#include "shell/window/PageGeometry.h"
#include "shell/window/PageScrolling.h"
#include "shell/window/PaintDamage.h"
#include "shell/window/PaintTableHeaders.h"

class AppEnvironment;
class CaretBlink;
class DeviceContext;
class FormatDialogs;
class PrintSheets;
class QPainter;
class QScrollBar;
class RasterDeviceContext;
class SearchDialog;

// The window in which the document is shown and edited. It owns the document (the root layout,
// the undo and redo history, the notation, the page setup), the back buffer every paint is
// composed in, the header bars over visible tables, and the state of the workers and of the
// pending timer work. The main window makes one and keeps it for the
// whole run; a new or opened document replaces the content, never the window.
//
// Pages are stacked vertically: page i has its top at document y = i * pitch, pitch = page height
// + gap + foot band; the layout's origin is (pageOffsetX + left margin, top margin - scrollY).
class EditorWnd : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kScrollUnits = page_scrolling::kScrollUnits;
    static constexpr int kScrollLineStep = page_scrolling::kLineStep;
    // Screen colours of the page view (COLORREF).
    static constexpr COLORREF kBackgroundColor = 0x808080;
    static constexpr COLORREF kPageColor = 0xFFFFFF;

    // environment, when given, supplies the timing log and the print-page-numbers flag.
    explicit EditorWnd(const EditorWndLanguage& language, AppEnvironment* environment = nullptr,
                       QWidget* parent = nullptr);
    ~EditorWnd() override;

    // --- Page setup (1/100 mm; the gap in pixels).
    // Zero paper (both values) and zero margins (all four) select the defaults; resets the
    // geometry and scrolls to the top of the first page.
    void SetPageSetup(int paperWidth, int paperHeight, const RECT& margins);
    void SetPaperSize(int width, int height) { pageSetup_.SetPaperSize(width, height); }
    Editor::PageSetup::PaperSize GetPaperSize() const { return pageSetup_.GetPaperSize(); }
    void SetMargins(const RECT& margins);
    RECT GetMargins() const;
    void SetPageGap(int gap) { pageSetup_.pageGap = gap; }
    const Editor::PageSetup& GetPageSetup() const { return pageSetup_; }
    // Recomputes the pixel geometry and hands scale, width and page metrics to the layout; with
    // allBlocks 0 only paragraph blocks take the new width.
    void UpdatePageGeometry(int allBlocks);
    // The metrics a fresh layout needs to break pages as the document does.
    void GetPageMetrics(int* pageHeight, int* pageGap, int* top, int* bottom) const;
    void UpdatePageOffset();
    int GetLayoutWidth() const { return layout_->GetWidth(); }
    // The number of page pitches that the document's height reaches into.
    int GetPageCount() const;
    const PageGeometry& GetPageGeometry() const { return geometry_; }
    int GetPageOffsetX() const { return pageOffsetX_; }
    int GetScrollY() const { return scrollY_; }
    // The page count of the last paint.
    int GetPaintedPageCount() const { return pageCount_; }

    // --- Document state.
    // Clears the history and resets the layout with a text font and a formula font of these
    // faces and point sizes.
    void SetDefaultFonts(const std::u16string& textFace, int textPoints,
                         const std::u16string& formulaFace, int formulaPoints);
    // The default page and an empty document with the environment's default fonts.
    void StartEmptyDocument();
    void SetModified(int flag) { modified_ = flag; }
    int IsModified() const { return modified_; }
    void ClearHistory();
    const FormulaNotation* GetNotation() const { return &notation_; }
    void GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText, int withFormula);
    void GetParagraphFormat(int* alignment, float* lineSpacing, int* leftOffset, int* rightOffset);
    void SetClipboardFormat(int id) { layout_->SetClipboardFormat(id); }
    // Closes the modal dialog recorded for an arriving solver document, if any.
    void CloseModalDialog();
    void ForgetSearchDialog() { searchDialog_ = nullptr; }
    int IsRepaintNeeded() const { return repaintNeeded_; }
    // Every edit and caret move asks for this: the end of the next paint brings the caret into
    // view.
    void RequestScrollToCaret() { scrollToCaretPending_ = 1; }

    Editor::Layout& GetLayout() { return *layout_; }
    OperationHistory& GetHistory() { return history_; }
    Editor::Text& GetFindText() { return *findText_; }
    Editor::Text& GetReplaceText() { return *replaceText_; }

    // --- State queries of the menus, the context menu and the palettes.
    bool HasSelection(int any);
    bool HasNoActiveObject();
    bool IsFormulaActive();
    bool IsImageActive();
    bool IsScribedObjectActive();
    bool GetActiveScribedImageSide(int* side);
    bool IsInFormulaElementOfType(int code);
    bool IsCaretInTable();
    bool CanCopy();
    bool CanSolve();
    bool HasSelectedFormula();
    bool CanAppendRow() { return layout_->CanAppendRow(); }
    bool CanAppendColumn() { return layout_->CanAppendColumn(); }
    bool CanInsertRow() { return layout_->CanInsertRow(); }
    bool CanInsertColumn() { return layout_->CanInsertColumn(); }
    bool CanRemoveRow() { return layout_->CanRemoveRow(); }
    bool CanRemoveColumn() { return layout_->CanRemoveColumn(); }
    bool IsTableCommandEnabled(int code);
    bool IsDocumentInitialized() const { return layout_->IsUpToDate() != 0; }
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    // --- Page commands.
    // The caret to the start of page n (from 1; clamped to the pages there are), brought into
    // view with the focus.
    void JumpToPage(int n);
    // Asks for paper and margins; a confirmed change rewraps the text at once, without an undo
    // step and without moving the view. True when the page changed (the caller records it).
    bool PageSetupDialog(FormatDialogs& dialogs);
    // The page set up with these values, as a confirmed page setup does.
    void ApplyPageSetup(const Editor::PageSetup& page);

    // --- Worker state, read by the main window as its busy, load-pending and save-finished
    // states. While busy a worker owns the document: paints show the last picture and no
    // handler touches the layout.
    bool IsBusy() const { return busy_.load(); }
    void SetBusy(bool busy) { busy_.store(busy); }
    CVFile* GetLoadFile() const { return loadFile_.get(); }
    // Forgets a file opened for loading, as a document that replaces the current one does.
    void DiscardLoadFile() { loadFile_.reset(); }
    bool IsSaveFinished() const { return saveFinished_; }

    // --- Saving, loading and initialisation on workers. Each runs on a worker thread under a
    // modal progress dialog and returns when it has ended; messages are shown afterwards, by
    // this thread.
    // Writers and readers of the other formats: an export (format 1 HTML, 2 and above the
    // LaTeX dialect) and the LaTeX reader. Without them those formats fail.
    using ExportWriter =
        std::function<bool(Editor::Layout& layout, CVFile& file, int format,
                           const std::u16string& path, const std::u16string& name)>;
    using TeXReader = std::function<bool(Editor::Layout& layout, CVFile& file)>;
    void SetConverters(ExportWriter exportWriter, TeXReader texReader);
    bool CanReadTeX() const { return static_cast<bool>(texReader_); }
    bool CanExport() const { return static_cast<bool>(exportWriter_); }
    // The UI strings the progress dialogs take their texts from.
    void SetUiStrings(const LanguageLoader* strings) { strings_ = strings; }
    const LanguageLoader* GetUiStrings() const { return strings_; }
    // Saves the document to path, replacing the file whole or not at all: format 0 the native
    // document (headerFlag: with its layout cache), 1 HTML, 2 and above LaTeX. 1 when the file
    // is in place: a native save clears the modified flag, and FinishSave completes the save. A
    // failure is reported, and the old file and the document stay as they were.
    int SaveDocument(const std::u16string& path, const std::u16string& name, int format,
                     int headerFlag);
    // Completes a finished save: hands back the saved document's name (empty after an export).
    void FinishSave(std::u16string* name);
    // Opens the file for the load that the timer starts next (format 0 native, 1 LaTeX); 0 when
    // it cannot be opened for reading, and nothing changes.
    int OpenDocumentFile(const std::u16string& path, int format);
    // Replaces the document with the pending load's and restarts the journal under path; 1 on
    // success. A file that does not read whole leaves the document, its history and the journal
    // as they were.
    int LoadDocument(const std::u16string& path);
    // Lays out a layout that is not up to date, with the window's page metrics.
    void RunInitialization(Editor::Layout& target);
    void InitializeDocument() { RunInitialization(*layout_); }

    // --- Painting and printing.
    // Composes the whole view into the back buffer as a paint does (layout, pages, document,
    // page number, headers, caret position) without showing it; false when the layout is not
    // up to date or a worker owns it, and the buffer keeps its last picture.
    bool ComposeFrame();
    // An edit of a key changed the document or the caret: after the key's work the view is laid
    // out and only the rows that can show otherwise are drawn and shown again, with the caret.
    void InvalidateEdited();
    // The back buffer of the client size (null before the first resize).
    const BitmapPtr& GetBackBuffer() const { return backBuffer_; }
    // Makes the bars over visible tables; without a maker no bars are shown.
    void SetTableHeaderMaker(TableHeaderMaker maker);
    // The column header bars whose dividers drag the tables' column widths.
    void UseColumnHeaderBars();
    // Who carries a dragged column width out as a recorded edit (the session); without one the
    // table takes it unrecorded.
    void SetColumnWidthRecorder(ColumnWidthSetter recorder) {
        columnWidthRecorder_ = std::move(recorder);
    }
    TableHeaders& GetTableHeaders() { return *tableHeaders_; }
    // A divider of the header bar with this control id was dragged.
    void OnHeaderItemChanged(int id, int item);
    DeviceContext* GetMemoryDC() const;
    // Prints pages firstPage to lastPage (from 1) on sheets whose job the caller has started and
    // will end; afterwards the caret stands at the document's start. Answers the sheets printed
    // (none while a worker owns the document).
    int PrintPages(PrintSheets& sheets, int firstPage, int lastPage);
    // Where the caret was put by the last paint, in window coordinates.
    struct CaretState {
        int x = 0;
        int y = 0;
        int height = 0;
        bool visible = false;
    };
    const CaretState& GetCaretState() const { return caret_; }
    // Whether the blinking caret is in its shown half.
    bool IsCaretShown() const;

    // Who shows the right-button menu at a screen point (the main window, which routes its
    // commands); none by default.
    void SetContextMenuHandler(std::function<void(QPoint globalPoint)> handler) {
        contextMenuHandler_ = std::move(handler);
    }

protected:
    // A change of keyboard layout repaints the view: what the caret shows depends on the layout.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The caret blinks while the window has the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The view follows scrollY and pageOffsetX, not Qt's own scrolling.
    void scrollContentsBy(int dx, int dy) override;

private:
    void ConnectScrollBars();
    void ResetScrollBars();
    void UpdateScrollBars();
    void CreateBackBuffer();
    void OnScrollAction(QScrollBar* bar, int action, bool vertical);
    void ApplyHorizontal(ScrollCode code, int thumb);
    void ApplyVertical(ScrollCode code, int thumb);
    void SetScrollBar(QScrollBar* bar, ScrollBarState state);
    void ScrollToCaret();
    int ClientWidth() const;
    int ClientHeight() const;
    int Pitch() const { return geometry_.Pitch(pageSetup_.pageGap); }
    void ShowCaret(QPainter& painter) const;
    QRect CaretRect() const;
    static QRect CaretRectOf(const CaretState& caret);
    ViewPlacement Placement() const;
    void TakeOutcome(const PaintOutcome& out);
    void RepaintEdited();
    void RestartBlinkIfMoved(const CaretState& before);

    // Field order follows the window's state: view numbers, document, back buffer, flags,
    // pending work, find, workers.
    Editor::PageSetup pageSetup_;
    PageGeometry geometry_;
    int pageCount_ = 0;
    int pageOffsetX_ = 0;
    int scrollY_ = 0;

    OperationHistory history_;
    FormulaNotation notation_;
    int rightToLeft_ = 0;
    int englishFormulas_ = 0;
    std::unique_ptr<Editor::Layout> layout_;

    BitmapPtr backBuffer_;
    std::unique_ptr<RasterDeviceContext> memoryDC_;
    // What the back buffer shows, as laid out when it was drawn; the part of the buffer drawn
    // after an edit and not yet shown; whether the drawing after an edit is on its way.
    ViewSnapshot drawnView_;
    QRegion unshown_;
    bool editedRepaintPosted_ = false;

    int modified_ = 0;
    int scrollToCaretPending_ = 0;
    int mouseSelecting_ = 0;
    int repaintNeeded_ = 0;
    std::unique_ptr<TableHeaders> tableHeaders_;

    int keptFragmentPending_ = 0;
    int undoPending_ = 0;
    int redoPending_ = 0;
    int findPending_ = 0;
    int findDirection_ = 1;
    int findMatchCase_ = 1;
    int replaceAllPending_ = 0;
    int replaceAllDirection_ = 1;
    int replaceAllMatchCase_ = 1;

    SearchDialog* searchDialog_ = nullptr;
    std::unique_ptr<Editor::Text> findText_;
    std::unique_ptr<Editor::Text> replaceText_;
    int searchForward_ = 1;
    int matchCase_ = 0;

    std::atomic<bool> busy_{false};
    std::unique_ptr<CVFile> loadFile_;
    bool saveFinished_ = false;
    std::u16string savedName_;
    int loadFormat_ = 0;
    // The picture counter the document's file carried, for a document read from a native file
    // or saved since: a save of the document unedited writes it again (an edited one writes the
    // session's), so that the saved file is the one read.
    std::optional<int32_t> filePictureCounter_;
    ExportWriter exportWriter_;
    TeXReader texReader_;
    const LanguageLoader* strings_ = nullptr;

    AppEnvironment* environment_ = nullptr;
    // A modal dialog that an arriving solver document closes first; nothing records one yet.
    QWidget* modalDialog_ = nullptr;
    CaretState caret_;
    // A child of the window.
    CaretBlink* caretBlink_ = nullptr;
    // Set while a scroll bar action is being applied, so that our own changes of the bar are
    // not taken for the user's.
    bool applyingScroll_ = false;
    std::function<void(QPoint)> contextMenuHandler_;
    ColumnWidthSetter columnWidthRecorder_;
};
