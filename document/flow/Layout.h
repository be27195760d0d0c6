#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/BlockReach.h"
#include "document/flow/LayoutElement.h"
#include "document/record/RecordFault.h"
#include "formula/interface/FormulaNotation.h"

class EditorOperation;
class NoOperation;

namespace Editor {

class Table;

// The vertical flow of blocks that makes up the document body and the content of every table
// cell: paragraph blocks (Text) and tables. A layout owns its blocks, keeps a caret block and
// an anchor block (the selection runs from the anchor block to the caret block), keeps the
// blocks in normal form (a Text at both ends, Texts and Tables alternating) and turns the
// editing calls of the shell, the importers, the undo executor and find into calls of the block
// interface on the right blocks. A layout without a parent is a fragment or the document root.
//
// Vertical geometry and page metrics are pixels; widths handed to blocks are 1/100 mm.
class Layout {
public:
    Layout(LayoutElement* parent, const FormulaNotation* notation, int rightToLeft,
           int switchKeyboardForFormulas);
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // --- Whole layout.
    void Reset(const LOGFONTW* textFont, COLORREF textColor, const LOGFONTW* formulaFont,
               COLORREF formulaColor);
    // Deletes every block; frees a kept insertion's operation (and the fragment the layout
    // owns). Leaves the layout without blocks: callers normalise.
    void Clear();
    bool IsEmpty() const;
    Layout* GetRoot();
    const Layout* GetRoot() const;
    bool IsTableCell() const { return parent_ != nullptr; }
    LayoutElement* GetParent() const { return parent_; }
    int IsRightToLeft() const { return rightToLeft_; }
    int GetSwitchKeyboardForFormulas() const { return switchKeyboardForFormulas_; }
    LayoutElement* GetElement(int i) const { return elements_[static_cast<size_t>(i)].get(); }
    int GetCount() const { return static_cast<int>(elements_.size()); }
    void GetCaretElements(int* caret, int* anchor) const {
        *caret = caretElement_;
        *anchor = anchorElement_;
    }
    int GetCaretElement() const { return caretElement_; }
    int GetAnchorElement() const { return anchorElement_; }
    void SetCaretElement(int i) { caretElement_ = i; }
    void SetAnchor(int i) { anchorElement_ = i; }
    void SetClipboardFormat(int id) { clipboardFormat_ = id; }
    void SetNotation(const FormulaNotation* notation);
    const FormulaNotation& GetNotation() const { return notation_; }
    void SetDefaultFonts(const LOGFONTW* textFont, COLORREF textColor, const LOGFONTW* formulaFont,
                         COLORREF formulaColor);
    void SetTextFont(const LOGFONTW* font, COLORREF color);
    void SetFormulaFont(const LOGFONTW* font, COLORREF color);
    // The source's four default formats for this layout alone; its blocks keep their own.
    void CopyDefaultFontsFrom(const Layout& source);
    void GetDefaultFonts(LOGFONTW* textFont, COLORREF* textColor, LOGFONTW* formulaFont,
                         COLORREF* formulaColor) const;

    // --- Block list.
    // Takes the block; index 0 .. count.
    void InsertElement(int index, std::unique_ptr<LayoutElement> block);
    void AppendElement(std::unique_ptr<LayoutElement> block);
    // Appends a block as it stands, without normalising: readers restore the normal form
    // themselves once the whole record is read.
    void PushElement(std::unique_ptr<LayoutElement> block);
    // Takes a block out of the list (the caller owns it); caret indices are not adjusted.
    std::unique_ptr<LayoutElement> TakeElement(int index);
    // Destroys a block and removes its entry.
    void RemoveElement(int index);
    void AppendEmptyText(int alignment);
    void PrependEmptyText(int index, int alignment);
    // A new empty Text of this layout (owner, notation, keyboard option, alignment), reset with
    // the default fonts and given the layout's width.
    std::unique_ptr<Text> MakeText(int alignment);
    void ClampCaret();
    void Normalize();

    // --- Forwarders to the caret block.
    void AppendSymbol(char16_t code, int level);
    void TypeChar(char16_t code, int level, int symbolFlag, int useLastStyle,
                  const FormulaNotation* notation, EditorOperation* op);
    void TypeCharWithColor(char16_t code, int level, int symbolFlag, COLORREF color,
                           const FormulaNotation* notation, EditorOperation* op);
    void NewParagraph(int* handled, int useLastStyle, EditorOperation* op);
    void Backspace(EditorOperation* op, Layout* removed);
    ExtObject* InsertFormula(int atEnd, EditorOperation* op);
    void InsertMEObject(MEObjectParameter request, EditorOperation* op);
    void InsertObject(std::unique_ptr<ExtObject> object, EditorOperation* op);
    void InsertObjectPlain(std::unique_ptr<ExtObject> object);
    void InsertObjectPlain2(std::unique_ptr<ExtObject> object);
    void InsertTableObject(std::unique_ptr<LayoutElement> table, int autoFit, EditorOperation* op);
    ExtObject* InsertScribedFormula(int numberSide, EditorOperation* op);
    void InsertScribedImage(int captionSide, int ignored);
    // See LayoutElement::SelectActiveObject.
    int SelectActiveObject();
    // The active object selected, then deleted as a selection.
    int DeleteActiveObject(EditorOperation* op, Layout* undoFragment);
    void InsertImage(const std::u16string* path, std::u16string folder, std::u16string baseName,
                     int isUrl, int ignored);
    void InsertTable(int columns, int rows, int width, int autoFit, FragmentInsertParams params);
    bool CanAppendRow();
    bool CanAppendColumn();
    bool CanInsertRow();
    bool CanInsertColumn();
    bool CanRemoveRow();
    bool CanRemoveColumn();
    bool IsTableCommandEnabled(int code);
    bool CanRunFormulaTableCommand(int code);
    bool IsActiveObjectScribed();
    ExtObject* GetActiveObject();
    void GetCaretLineInfo(int* left, int* top, int* right, int* bottom);
    void ShiftCaret(int delta);
    bool SelectToTableStart(int leave);
    bool SelectToTableEnd(int leave);
    void MoveCaretToParagraphStart();
    void MoveCaretToParagraphEnd();
    void SelectObjectAtCaret();

    // --- Forwarders to the selected blocks.
    void SetFont(const LOGFONTW* font);
    void SetColor(COLORREF color);
    void SetCharFormat(const LOGFONTW* font, const COLORREF* color, int mask, int toText,
                       int toFormulas, EditorOperation* op);
    void SetParagraphFormat(float lineSpacing, int leftOffset, int rightOffset,
                            EditorOperation* op);
    void GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText, int withFormulas);
    void GetSelectionFont(LOGFONTW* font, int withText, int withFormulas);
    void GetSelectionColor(COLORREF* color, int withText, int withFormulas);
    void GetParagraphFormat(int* alignment, float* lineSpacing, int* leftOffset, int* rightOffset);

    // --- Forwarders to every block.
    void SetDefaultAlignment(int alignment);
    void SetSelectionAlignment(int alignment);
    void SetObjectResizing(int flag);
    void UpdateObjectSelection();
    // The next collapse, selection pass and caret-cache reset visit every block, not only those
    // the caret and the anchor went through since, and so do the paint's passes and the next
    // normalisation, not only the blocks due for them.
    void ForgetReachedBlocks() {
        reaches_.IncludeAll();
        drawnReach_.IncludeAll();
        due_.IncludeAll();
        laidOut_.valid = false;
        normalizedAt_ = -1;
    }
    void ResetObjectCursor();
    int GetObjectCount() const;
    int GetSymbolCount() const;
    int ComputeHash() const;
    int GetContentWidth() const;
    int GetMaxFormulaWidth() const;
    bool AutoFitTables(int flag);
    bool ContainsSeparator() const;
    ExtObject* GetFirstFormulaObject();
    ExtObject* GetSelectedFormulaObject();
    ExtObject* FindNextFormula(int keepAnchor, int after);
    bool HasSelection(int withObjects);
    bool IsCaretAtSelectionEnd();
    void MoveCaretToSelectionStart();
    void MoveCaretToSelectionEnd();
    void SwapCaretAndAnchor();
    void StepToPreviousElement();
    void StepToNextElement();
    bool IsEqualTo(const Layout* other, int caseFlag) const;

    // --- Caret across blocks. A move answers non-zero when it could not move.
    int MoveCaretLeft(int extend, int ignored);
    int MoveCaretRight(int extend, int ignored, int keepObjectSelection);
    int MoveCaretUp(DeviceContext* dc, int extend);
    int MoveCaretDown(DeviceContext* dc, int extend);
    int MoveCaretHome(int extend, int logicalOnly, int kbRTL);
    int MoveCaretEnd(int extend, int logicalOnly, int kbRTL);
    void MoveCaretToEnd(int extend);
    void SetCaretToStart();
    void SetCaretToEnd();
    void MoveToStart(int all);
    void MoveToEnd(int all);
    int CompareCaret(const Layout* other) const;

    // --- Selection across blocks.
    void SelectAll();
    void SelectAllContent();
    void CollapseSelection();
    // A selection over several blocks made what the page shows it to be: the paragraph blocks
    // at its ends select from the caret (in the caret block) or the anchor (in the anchor block)
    // towards each other, and every block between selects all. A table at an end keeps its own
    // cell selection; as an end of such a selection it is copied and deleted whole.
    void JoinSelectionAcrossBlocks();

    // --- Deletion and fragments across blocks. A fragment is a layout without a parent.
    // Deletes the selection across blocks; the removed content is appended to removedOut.
    void Delete(EditorOperation* op, Layout* removedOut);
    // A paragraph block at its start or end removes the block before or after it.
    void DeletePreviousElement(EditorOperation* op, Layout* removed);
    void DeleteNextElement(Layout* removed);
    bool FragmentMatchesCellSelection(const Layout* fragment);
    // Appends copies of the selected part of every selected block to target. Over several
    // blocks a table at an end goes whole, as a deletion of the selection removes it.
    void CopySelection(Layout* target, int noFormulaPart);
    // The same with a table at an end cut to its selected cells: a printed page's part of the
    // tables that run over its edges.
    void CopySelectedCells(Layout* target);
    void CopyFrom(const Layout* source, int ignored);
    // Inserts the fragment's blocks at the caret, the inserted content left selected. With
    // params.ownsFragment the insertion takes the fragment (handed over as a raw pointer by
    // FragmentInsertParams) and frees it when complete. Answers 0 when a selection had to be
    // deleted first: the insertion is then kept for InsertKeptFragment, and the layout has taken
    // params.operation, which InsertKeptFragment hands back.
    int InsertFragment(FragmentInsertParams params);
    // Runs a kept insertion; the recording operation comes back through `operation`.
    int InsertKeptFragment(std::unique_ptr<EditorOperation>* operation);
    bool HasKeptFragment() const;
    // Whether the kept insertion holds this operation as its record.
    bool IsKeptOperation(const EditorOperation* op) const {
        return kept_.pending && op && kept_.operation.get() == op;
    }
    // Whether the kept insertion leaves the caret at the end of what it inserts.
    int GetKeptCaretToEnd() const { return kept_.param8; }
    // A new table of columns x rows inserted at the caret by splitting the paragraph; 0 when the
    // insertion was kept (as InsertFragment).
    int SplitAndInsertTable(int columns, int rows, int width, int autoFit,
                            FragmentInsertParams params);
    int SplitAndInsertTableObject(std::unique_ptr<LayoutElement> table, int autoFit,
                                  EditorOperation* op);
    // A fragment layout: no parent, this layout's notation, direction and keyboard option.
    std::unique_ptr<Layout> MakeFragment() const;

    // --- Table commands.
    void RunTableCommand(int code, EditorOperation* op);
    void EditStructure(int code);
    CellDefaults MakeCellDefaults() const;

    // --- Search and direction queries.
    int Find(const Text* pattern, int direction, int matchCase, int select, int fromCaret,
             const std::string& locale);
    int GetFirstCharDirection(char16_t* code, int* rtl) const;

    // --- Undo executor.
    // Applies the record again at its before-snapshot and refreshes what it keeps for undo;
    // reverts it at its after-snapshot. Both answer 0, changing nothing, when the snapshot no
    // longer fits the document (the caller keeps the record where it was); group marks answer 1.
    int DoOperation(EditorOperation* op);
    int UndoOperation(EditorOperation* op);

    // --- Records.
    int Save(RecordWriter& writer, const std::u16string& banner, int version,
             const PageSetup* pageBlock, int withLayoutCache);
    int Load(RecordReader& reader, const std::u16string& pictureFolder, int* headerFlag,
             int version, PageSetup* pageBlock);
    // Why the last Load of this root layout failed; kNone after a success.
    RecordFault GetLoadFault() const { return loadFault_; }
    // Keeps the first fault of a load at the root, for the blocks and cells that fail inside it.
    void NoteLoadFault(RecordFault fault);

    // --- Geometry and paging.
    void SetScale(double scale) { scale_ = scale; }
    double GetScale() const { return scale_; }
    double GetZoom() const;
    void UnitsToPixels(int units, int* pixels) const;
    void PixelsToUnits(int pixels, int* units) const;
    int UnitsToPixels(int units) const;
    // Refused (false, nothing changes) unless height > 0, gap >= 0, margins >= 0 and the
    // margins leave a body.
    bool SetPageMetrics(int pageHeight, int pageGap, int topMargin, int bottomMargin);
    void GetPageMetrics(int* pageHeight, int* pageGap, int* topMargin, int* bottomMargin) const;
    int GetTopY() const;
    int PageOfY(int y) const;
    int GetTotalHeight(int offset) const;
    // The first block that reaches below the row y, found by bisection: the blocks stand one
    // after the other as the last layout walk put them. The count when none does.
    int FirstBlockEndingBelow(int y) const;
    void SetWidth(int width, int all);
    void SetHeight(int h) { height_ = h; }
    int GetHeight() const { return height_; }
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    int GetWidth() const { return width_; }

    // --- Layout passes. A pass at the place of the last one visits the blocks due for it
    // (NoteBlockDue) and, for layout, the blocks after them as far as they move; the others stand
    // as that pass left them.
    void NoteBlockDue(const LayoutElement* block, int passes);
    const DuePasses& GetDuePasses() const { return due_; }
    // Where the last layout pass put the blocks, one after the other from (x, y), and the sum of
    // their heights; valid until a pass of another kind moves them.
    struct LaidOut {
        bool valid = false;
        const DeviceContext* dc = nullptr;
        int x = 0;
        int y = 0;
        int keepBreaks = 0;
        int64_t height = 0;
        // The block list the height was summed over; -1 once a pass of another kind changed a
        // block's height.
        int64_t heightOfList = -1;
    };
    const LaidOut& GetLaidOut() const { return laidOut_; }
    // Whether a layout pass would leave the block as it stands, wherever it stands.
    static bool IsBlockLaidOut(const LayoutElement& block);
    static bool AreBlockObjectsMeasured(const LayoutElement& block);
    void SetOrigin(DeviceContext* dc, int x, int y, int relayout);
    void Recalc(DeviceContext* dc, int x, int y, int keepBreaks);
    void BeginStepRecalc();
    bool StepRecalc(DeviceContext* dc, ExtObject** cursor, int* position);
    void RecalcAll(DeviceContext* dc, int x, int y);
    void RecalcAllWithObjects(DeviceContext* dc, int x, int y, int keepBreaks);
    // Whether RecalcAllWithObjects would find nothing to measure in any block.
    bool AreObjectsMeasured() const;
    int SetRecalcEnabled(int enable);
    int IsUpToDate() const { return upToDate_; }
    void Invalidate(int deep);
    void ClearDirtyRanges();
    // The tables of this layout, rebuilt first when a block came or went since, so that the
    // list names no deleted table; and those of them that cross a page end where they stand now.
    const std::vector<Table*>& GetTables();
    const std::vector<Table*>& GetPageCrossingTables();
    void SetTablesValid(int flag) { tableListsValid_ = flag; }
    int AreTableListsValid() const { return tableListsValid_; }

    // --- Drawing, hit testing and the caret.
    struct DrawProgress {
        int index = 0;
        std::unique_ptr<ElementDrawState> state;
    };
    int Draw(DeviceContext* dc, int x, int y, int budget, int limitY, int showCaret,
             int objectDrawValue, int mode, DrawProgress* progress, int logFlag, CVFile* logFile);
    void HitTest(DeviceContext* dc, int x, int y, int extend, int complexScriptKeyboard,
                 int* handled);
    void ClearHitPending() { hitPending_ = 0; }
    int IsHitPending() const { return hitPending_; }
    void PageUp(DeviceContext* dc, int pageStep, int extend, int complexScriptKeyboard);
    void PageDown(DeviceContext* dc, int pageStep, int extend, int complexScriptKeyboard);
    void MoveCaretToPage(DeviceContext* dc, int n, int extend);
    void GetCaretPosition(int* x, int* y, int* height, int* moved, int* visible, int reset);
    int GetCaretRect(DeviceContext* dc, int* x, int* y, int* height, int* visible);
    void ResetCaretCache();
    void SetResizingFlag(int flag);
    int IsObjectResizing() const { return objectResizing_; }
    // Caret moves set this; GetCaretPosition reports and clears it.
    void MarkCaretMoved() { caretMoved_ = 1; }

private:
    void RebuildTableLists();
    // Keeps the reaches naming the same blocks when blocks arrive.
    void NoteBlocksInserted(int index, int count);
    // The block's index in the list, or -1 when it is in none.
    int IndexOfBlock(const LayoutElement* block);
    // Lays the blocks out from (x, y): from the first one due when the last pass stood there.
    void LayOutBlocks(DeviceContext* dc, int x, int y, int keepBreaks);
    // Calls visit on every block the reach holds, and on the caret and anchor blocks.
    template <class Visit>
    void ForEachReached(const BlockReach& reach, Visit visit) {
        int first = 0;
        int last = 0;
        if (!reach.Bounds(GetCount(), caretElement_, anchorElement_, &first, &last)) return;
        for (int i = first; i <= last; ++i) visit(*GetElement(i));
    }
    // A Text at index i, or null when the block there is another kind.
    Text* TextAt(int i) const;
    LayoutElement* CaretBlock() const { return GetElement(caretElement_); }
    void NormalizeBlocks();
    // Joins the Text at i + 1 into the Text at i.
    void JoinTexts(int i);
    // A new empty block of the source's kind, made the way this layout makes its blocks.
    std::unique_ptr<LayoutElement> MakeBlockLike(const LayoutElement& source);
    // Selects the block, copies it into removed (when given) and destroys it.
    void RemoveWholeBlock(int index, Layout* removed);
    // Caret block and anchor block change places, the selection staying what it is.
    void ExchangeSelectionEnds();
    // The paragraph block at index selects from its caret or anchor to its end or start.
    void SelectTowardsEdge(int index, bool toEnd);
    // A copy of the whole block appended to target, its selection left as it is.
    static void CopyWholeBlock(const LayoutElement& block, Layout* target);
    void CopySelectionTo(Layout* target, int noFormulaPart, bool wholeTables);
    // Splits the caret paragraph and puts copies of the fragment's blocks between the halves;
    // with takeTables its tables themselves, taken out of the fragment.
    void InsertBlocksAtCaret(Layout& fragment, bool takeTables);
    // A block of the fragment for the place at the caret: a copy, or the table itself.
    std::unique_ptr<LayoutElement> BlockFrom(Layout& fragment, int index, bool takeTables);
    // The cells of a table taken over, down through the tables inside them, as the cells of a
    // copy would be: the default formats and scale of a new cell, the blocks as they are.
    static void AdoptCellsOf(Table& table);
    void KeepFragment(FragmentInsertParams params, std::unique_ptr<Layout> owned);
    // An empty fragment in the layout's default fonts and width, for a new table.
    std::unique_ptr<Layout> MakeTableFragment();
    // The caret into the table just inserted after the block at blockBefore.
    void EnterInsertedTable(int blockBefore, int columns);
    // Enters the block at index from its start or end, as the caret crosses into it.
    void EnterBlockAtStart(int index);
    void EnterBlockAtEnd(int index);
    // The blocks and default formats of a layout record, after its count.
    RecordFault ReadBlocks(RecordReader& reader, const std::u16string& pictureFolder,
                           int* headerFlag, int version, PageSetup* pageBlock);

    int rightToLeft_ = 0;
    int switchKeyboardForFormulas_ = 0;
    LayoutElement* parent_ = nullptr;
    std::vector<std::unique_ptr<LayoutElement>> elements_;
    // The blocks the caret and the anchor went through since each pass last visited them, and
    // the blocks drawn since the caret caches were last reset.
    BlockReaches reaches_;
    BlockReach drawnReach_;
    DuePasses due_;
    LaidOut laidOut_;
    // The block the layout walk is laying out: it asks nothing of that walk itself.
    const LayoutElement* walking_ = nullptr;
    // Counts the blocks' arrivals and departures; the normal form holds while it stays where
    // Normalize last left it.
    int64_t blockListChanges_ = 0;
    int64_t normalizedAt_ = -1;
    // Set when blocks after an arrival or departure carry stale list indices.
    bool listIndicesStale_ = false;
    ReachingIndex caretElement_{&reaches_};
    ReachingIndex anchorElement_{&reaches_};
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    int pageHeight_ = 0;
    int pageGap_ = 0;
    int topMargin_ = 0;
    int bottomMargin_ = 0;
    double scale_ = 26.0;
    double zoom_ = 1.0;
    int hitX_ = 0;
    int hitY_ = 0;
    int hitExtend_ = 0;
    int hitPending_ = 0;
    int caretMoved_ = 0;
    int caretPlaced_ = 1;
    LOGFONTW textFont_;
    COLORREF textColor_ = 0;
    LOGFONTW formulaFont_;
    COLORREF formulaColor_ = 0;
    int stepIndex_ = 0;
    std::vector<Table*> tables_;
    std::vector<Table*> pageCrossingTables_;
    int tableListsValid_ = 0;

    // An insertion that waits for the editing window's next pending-work step.
    struct KeptFragment {
        KeptFragment();
        ~KeptFragment();
        int pending = 0;
        // The operation that records the insertion, until it is handed back.
        std::unique_ptr<EditorOperation> operation;
        Layout* fragment = nullptr;
        // Set when the insertion owns the fragment; the fragment is then also held here.
        std::unique_ptr<Layout> ownedFragment;
        int param8 = 1;
        int ownsFragment = 0;
        int takesTables = 0;
        // Its before-snapshot holds the caret and selection at the moment of keeping.
        std::unique_ptr<NoOperation> caretSnapshot;
    };
    KeptFragment kept_;

    int objectResizing_ = 0;
    int upToDate_ = 0;
    FormulaNotation notation_;
    int clipboardFormat_ = 0;
    RecordFault loadFault_ = RecordFault::kNone;
};

// Writes the text with the time of day (UTC) to the trace file when tracing is on.
void LayoutLogTime(int logFlag, CVFile* logFile, const std::string& text);

// The keyboard types a complex script (Arabic, Hebrew, Thai).
bool IsComplexScriptKeyboard();
bool IsNotAlphanumeric(char16_t ch);
bool IsComplexScriptSymbol(char16_t ch);

}  // namespace Editor
