#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/flow/LayoutElement.h"
#include "document/flow/SymbolBuffer.h"
#include "formula/interface/FormulaNotation.h"
#include "platform/ScriptAnalysis.h"

enum class ShapeResult;

namespace Editor {

struct TextLayoutPass;
struct TextLineBuild;
struct RunPosition;

// A style run known to end before the position looked for, and where it starts: a search of
// the runs begins there instead of at the first run.
struct RunHint {
    int index = 0;
    int start = 0;
};

// A run of symbols sharing one character format. Ascent and descent are the font's metrics,
// measured afresh by every layout pass.
struct TextStyle {
    LOGFONTW font;
    COLORREF color = 0;
    int32_t length = 0;
    int32_t ascent = 0;
    int32_t descent = 0;

    // Zeroes font, colour, length and metrics.
    void Clear() { *this = TextStyle(); }
};

// The character format of a layout run, shared by the runs cut from one style run: a paragraph
// makes a run of every word and every space, and the format is most of what each run holds. A
// format once made does not change; a run that needs another one is given it.
class RunStyle {
public:
    // The zeroed format.
    RunStyle();
    explicit RunStyle(const TextStyle& style);
    const TextStyle& operator*() const { return *style_; }
    const TextStyle* operator->() const { return style_.get(); }

private:
    std::shared_ptr<const TextStyle> style_;
};

// A paragraph block: any number of paragraphs as one flat array of symbols in which the symbol
// 13 ends a paragraph, a run-length array of character formats over the symbols, one paragraph
// record per paragraph, and a chain of embedded objects each standing on a placeholder symbol.
// Positions are symbol indices: position p lies before symbol p; caret and anchor run from 0 to
// the symbol count.
//
// Invariants kept by every edit: the style lengths add up to the symbol count (an empty text
// keeps one style of length 0); one paragraph record per paragraph, or resyncParagraphs_ set;
// one chained object per placeholder in text order, or rebuildObjectChain_ set; the active
// object and every object cursor null or an object of the chain.
class Text : public LayoutElement {
public:
    // Alignment: 0 left, 1 centre, 2 right (anything else lays out as left). Offsets are
    // pixels subtracted from the available width at each side.
    struct TParagraphInfo {
        int32_t alignment = 0;
        float lineSpacing = 1.0f;
        int32_t leftOffset = 0;
        int32_t rightOffset = 0;
        friend bool operator==(const TParagraphInfo&, const TParagraphInfo&) = default;
    };

    // One node of the run list, which covers the whole text in logical order. Each node owns
    // the next one.
    struct TRunInfo {
        TRunInfo() = default;
        TRunInfo(const TRunInfo&) = delete;
        TRunInfo& operator=(const TRunInfo&) = delete;
        // Frees the rest of the list without recursion.
        ~TRunInfo();

        std::unique_ptr<TRunInfo> next;
        int32_t length = 0;
        RunStyle style;
        ScriptAnalysis analysis;
        // The width of its last shaping, kept for the rest of the layout pass that made the
        // node; -1 until then.
        int32_t width = -1;
    };

    // One laid-out line. y values are relative to the block's top and continuous, as if there
    // were no pages. endPos: for a line that ends a paragraph the position of its symbol 13 (or
    // the symbol count); else the position of the first symbol of the next line.
    struct TLineInfo {
        int32_t startX = 0;
        int32_t endX = 0;
        int32_t top = 0;
        int32_t bottom = 0;
        int32_t endPos = 0;
        int32_t ascent = 0;
        int32_t endsParagraph = 0;
        // Into the run list; null for an empty closing line.
        TRunInfo* firstRun = nullptr;
    };

    // A range of lines (indices as they stood before the edit) that an edit touched, with the
    // number of symbols inserted (positive) or removed (negative) inside it.
    struct TRecalcedInfo {
        int32_t firstLine = 0;
        int32_t lastLine = 0;
        int32_t symbolDelta = 0;
        friend bool operator==(const TRecalcedInfo&, const TRecalcedInfo&) = default;
    };

    // An object of the chain and its position; lookups walk forward from it. Re-seated whenever
    // an object leaves the chain, so that it never names a freed object.
    struct ObjectCursor {
        ExtObject* object = nullptr;
        int position = 0;
    };

    Text(Layout* owner, const FormulaNotation* notation, int switchKeyboardForFormulas,
         int defaultAlignment);
    ~Text() override;

    // --- Construction, reset and the raw model.
    void Reset(const LOGFONTW* textFont, COLORREF textColor, const LOGFONTW* formulaFont,
               COLORREF formulaColor);
    // Empties symbols and styles (leaving none), deletes every object, clears the active object
    // and the object cursors, drops the pending format, and drops lines and runs.
    void Clear();

    const TextSymbol* GetSymbol(int i) const { return &symbols_[static_cast<size_t>(i)]; }
    char16_t GetSymbolCode(int i) const { return symbols_[static_cast<size_t>(i)].code; }
    int GetSymbolLevel(int i) const { return symbols_[static_cast<size_t>(i)].level; }
    const TextStyle* GetStyle(int i) const { return &styles_[static_cast<size_t>(i)]; }
    TextStyle* GetStyle(int i) { return &styles_[static_cast<size_t>(i)]; }
    int GetStyleCount() const { return static_cast<int>(styles_.size()); }
    int GetParagraphCount() const { return static_cast<int>(paragraphs_.size()); }
    const TParagraphInfo& GetParagraph(int i) const { return paragraphs_[static_cast<size_t>(i)]; }
    int GetLineCount() const { return static_cast<int>(lines_.size()); }
    const TLineInfo& GetLine(int i) const { return lines_[static_cast<size_t>(i)]; }
    // -1 outside 0 .. count-1.
    int GetLineAscent(int i) const;
    ExtObject* GetFirstObject() const { return firstObject_.get(); }
    int GetFirstObjectPos() const { return firstObjectPos_; }
    // Links a new chain head; answers the chain it replaces.
    std::unique_ptr<ExtObject> SetFirstObject(std::unique_ptr<ExtObject> head);
    void SetFirstObjectPos(int pos) {
        ForgetObjectSelection();
        firstObjectPos_ = pos;
    }
    TRunInfo* GetRunList() const { return runList_.get(); }
    void SetRunList(std::unique_ptr<TRunInfo> head);
    void FreeRunList();
    const std::vector<TRecalcedInfo>& GetDirtyRanges() const { return dirtyRanges_; }
    int IsModified() const { return modified_; }
    void SetModified(int flag) { modified_ = flag; }
    const FormulaNotation& GetNotation() const { return notation_; }
    int GetSwitchKeyboardForFormulas() const { return switchKeyboardForFormulas_; }
    bool NeedsObjectChainRebuild() const { return rebuildObjectChain_ != 0; }
    bool NeedsParagraphResync() const { return resyncParagraphs_ != 0; }
    // Whether Recalc would only place the lines as they stand.
    bool IsLaidOut() const {
        return upToDate_ && !rebuildObjectChain_ && !resyncParagraphs_ && LinesCoverSymbols();
    }
    const ObjectCursor& GetDrawCursor() const { return drawCursor_; }
    const ObjectCursor& GetEditCursor() const { return editCursor_; }
    const ObjectCursor& GetFormatCursor() const { return formatCursor_; }
    const ObjectCursor& GetLookupCursor() const { return lookupCursor_; }
    // The objects a collapse deselects besides the active one, once it knows them.
    const std::vector<ExtObject*>* GetCollapseCandidates() const {
        return collapseCandidates_.known ? &collapseCandidates_.objects : nullptr;
    }
    bool HasPendingFormat() const { return pendingFont_ || pendingColor_; }
    int IsCaretAtLineEnd() const { return caretAtLineEnd_; }
    void SetCaretAtLineEnd(int flag) { caretAtLineEnd_ = flag; }

    // Every symbol code in order.
    std::u16string GetTextBuffer() const;
    // caretOnly: whether this block is its owner's caret element; else whether it is one of the
    // owner's blocks.
    bool IsCaretElement(int caretOnly) const;

    // Raw appends for the record reader, which restores the other arrays itself.
    void AppendSymbolRecord(const TextSymbol& symbol) { AppendSymbol(symbol.code, symbol.level); }
    void AppendStyle(const TextStyle& style);
    void RemoveStyle(int i);
    void AppendLine(const TLineInfo& line);
    void ClearParagraphs() { paragraphs_.clear(); }
    void AppendParagraph(const TParagraphInfo& info) { paragraphs_.push_back(info); }
    // Sets the record of paragraph i; nothing outside the records.
    void SetParagraph(int i, const TParagraphInfo& info);

    // --- Index queries.
    // The line of a position, or -1 (no symbols, pos beyond the count, no lines).
    int LineOfPosition(int pos) const;
    // The number of paragraph-ending lines before the line; -1 outside the lines.
    int ParagraphOfLine(int line) const;
    // The number of symbols 13 before pos; -1 when pos < 0 or pos >= symbol count.
    int ParagraphOfPosition(int pos) const;
    void GetLineSpan(int pos, TRunInfo** firstRun, int* runCount, int* lineStart,
                     int* lineLength) const;
    static TRunInfo* FindPreviousRun(TRunInfo* node, TRunInfo* head);

    // --- The block interface.
    int GetType() const override;
    void SetDefaultFonts(const LOGFONTW* textFont, COLORREF textColor, const LOGFONTW* formulaFont,
                         COLORREF formulaColor) override;
    void SetTextFont(const LOGFONTW* font, COLORREF color) override;
    void SetFormulaFont(const LOGFONTW* font, COLORREF color) override;
    void SetDefaultAlignment(int alignment) override;
    int GetDefaultAlignment() const override;
    void SetSelectionAlignment(int alignment) override;
    int MoveCaretLeft(int extend, int rtl, int ignored) override;
    int MoveCaretRight(int extend, int rtl, int ignored, int keepObjectSelection) override;
    int MoveToNextCell(int extend, int ignored) override;
    int MoveCaretUp(DeviceContext* dc, int extend, int rtl) override;
    int MoveCaretDown(DeviceContext* dc, int extend, int rtl) override;
    int MoveCaretHome(int extend, int logicalOnly, int rtl, int kbRTL) override;
    int MoveCaretEnd(int extend, int logicalOnly, int rtl, int kbRTL) override;
    void MoveCaretToEnd(int extend) override;
    void SetCaretToStart() override;
    void SetCaretToEnd() override;
    void SetAnchorToStart() override;
    void SetAnchorToEnd() override;
    void MoveToStart(int all) override;
    void MoveToEnd(int all) override;
    int CompareCaret(const LayoutElement* other) const override;
    void HitTest(DeviceContext* dc, int x, int y, int extend, int rtl, int complexScriptKeyboard,
                 int* handled) override;
    void SelectObjectAtCaret() override;
    void SetObjectResizing(int flag) override;
    int AppendSymbol(char16_t code, int level) override;
    void TypeCharWithColor(char16_t code, int level, int symbolFlag, COLORREF color,
                           const FormulaNotation* notation, EditorOperation* op) override;
    void TypeChar(char16_t code, int level, int symbolFlag, int useLastStyle,
                  const FormulaNotation* notation, EditorOperation* op) override;
    void NewParagraph(int* handled, int useLastStyle, EditorOperation* op) override;
    void Backspace(int rtl, EditorOperation* op, Layout* removed) override;
    void Delete(int rtl, EditorOperation* op, Layout* removed, int flag) override;
    void SetFont(const LOGFONTW* font) override;
    void SetColor(COLORREF color) override;
    void SetCharFormat(const LOGFONTW* font, const COLORREF* color, int mask, int toText,
                       int toFormulas, EditorOperation* op) override;
    void GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                       int withFormulas) override;
    int GetContentWidth() override;
    void UndoOperation(EditorOperation* op) override;
    void DoOperation(EditorOperation* op) override;
    void CopySelection(Layout* target, int flag) override;
    void CopyFrom(const LayoutElement* source, int flag) override;
    int InsertFragment(FragmentInsertParams params) override;
    void SelectAllText() override;
    ExtObject* InsertFormula(int atEnd, EditorOperation* op) override;
    ExtObject* InsertScribedFormula(int numberSide, int rtl, EditorOperation* op) override;
    void InsertMEObject(MEObjectParameter request, EditorOperation* op) override;
    void InsertObject(std::unique_ptr<ExtObject> object, EditorOperation* op) override;
    void InsertImage(const std::u16string* path, std::u16string folder, std::u16string baseName,
                     int isUrl, int ignored) override;
    void InsertScribedImage(int rtl, int captionSide, int ignored) override;
    void InsertObjectPlain(std::unique_ptr<ExtObject> object) override;
    void InsertObjectPlain2(std::unique_ptr<ExtObject> object) override;
    void InsertTableObject(std::unique_ptr<LayoutElement> table, int autoFit,
                           EditorOperation* op) override;
    void InsertTable(int columns, int rows, int width, int autoFit,
                     FragmentInsertParams params) override;
    void RunTableCommand(int code, CellDefaults defaults, EditorOperation* op) override;
    void EditStructure(int code, CellDefaults defaults) override;
    bool CanAppendRow() override;
    bool CanAppendColumn() override;
    bool CanInsertRow() override;
    bool CanInsertColumn() override;
    bool CanRemoveRow() override;
    bool CanRemoveColumn() override;
    bool TableCanAppendRow() override;
    bool TableCanAppendColumn() override;
    bool TableCanInsertRow() override;
    bool TableCanInsertColumn() override;
    bool TableCanRemoveRow() override;
    bool TableCanRemoveColumn() override;
    bool IsTableCommandEnabled(int code) override;
    bool TableIsCommandEnabled(int code) override;
    bool CanRunFormulaTableCommand(int code) override;
    bool IsActiveObjectScribed() override;
    void SetParagraphFormat(float lineSpacing, int leftOffset, int rightOffset,
                            EditorOperation* op) override;
    void GetParagraphFormat(int* alignment, float* lineSpacing, int* leftOffset,
                            int* rightOffset) override;
    bool Find(const Text* pattern, int forward, int matchCase, int select, int fromCaret,
              const std::string& locale) override;
    bool IsEqualTo(const LayoutElement* other, int caseFlag) const override;
    std::unique_ptr<ElementDrawState> CreateDrawState() override;
    int Recalc(DeviceContext* dc, int* x, int* y, int rtl, int keepBreaks) override;
    void BeginStepRecalc() override;
    bool StepRecalc(DeviceContext* dc, ExtObject** cursor, int* position) override;
    int Draw(DeviceContext* dc, int* x, int* y, int budget, int limitY, int caretHere,
             int objectDrawValue, int selectionPart, ElementDrawState* state, int rtl, int logFlag,
             CVFile* logFile) override;
    void GetCaretRect(DeviceContext* dc, int* x, int* y, int* height, int* visible,
                      int rtl) override;
    void GetCaretLineInfo(int* left, int* top, int* right, int* bottom) override;
    int SetRecalcEnabled(int enable) override;
    void RecalcAllWithObjects(DeviceContext* dc, int* x, int* y, int rtl, int keepBreaks) override;
    void RecalcAll(DeviceContext* dc, int* x, int* y, int rtl) override;
    void Invalidate(int deep) override;
    void ClearDirtyRanges() override;
    void GetCaretPosition(int* x, int* y, int* height, int* moved, int* visible,
                          int reset) override;
    bool HasSelection(int withObjects) override;
    ExtObject* GetActiveObject() override;
    int SelectActiveObject() override;
    // Counted once, then kept while objects only come in through InsertObjectAt.
    int GetObjectCount() override;
    // The objects of the chain, counted now, and the count kept (-1: none), for the invariant
    // check.
    int CountObjects() const;
    int GetKeptObjectCount() const { return objectCount_; }
    void SelectAll() override;
    void CollapseSelection() override;
    void SetWidth(int width) override;
    int Save(RecordWriter& writer, int version, const PageSetup* pageBlock,
             int withLayoutCache) override;
    int Load(RecordReader& reader, const std::u16string& pictureFolder, int* headerFlag,
             int version, PageSetup* pageBlock) override;
    void SetNotation(const FormulaNotation* notation) override;
    bool AutoFitTable(int flag) override;
    int GetMaxFormulaWidth() override;
    void UpdateObjectSelection() override;
    void ResetCaretCache() override;
    void ResetObjectCursor() override;
    int GetSymbolCount() const override;
    ExtObject* FindNextFormula(int keepAnchor, int after) override;
    bool IsCaretAtSelectionEnd() override;
    void MoveCaretToSelectionStart() override;
    void MoveCaretToSelectionEnd() override;
    void SwapCaretAndAnchor() override;
    void MoveCaretToParagraphStart() override;
    void MoveCaretToParagraphEnd() override;
    bool SelectToTableStart(int leave) override;
    bool SelectToTableEnd(int leave) override;
    void ShiftCaret(int delta) override;
    ExtObject* GetFirstFormulaObject() override;
    ExtObject* GetSelectedFormulaObject() override;
    bool ContainsSeparator() const override;
    int ComputeHash() override;

    // --- Editing (symbol primitives, formats, paragraph formats).
    // Inserts up to *count symbols at pos; *count becomes the number inserted. Line feeds are
    // skipped. keepStyles: the new symbols take the pending format or the format they inherit
    // from the nearest character before them, and the pending format is dropped; without it the
    // caller puts the runs right itself. atEnd: the insertion is at the end of the text, so the
    // new symbols take the last run and no object moves. Every new paragraph end adds a copy of
    // the record of the paragraph it splits. Marks nothing dirty.
    void InsertSymbols(int pos, const char16_t* codes, const int* levels, int* count,
                       int keepStyles, int atEnd);
    // Removes n symbols from pos with their runs, paragraph records and objects, and marks the
    // lines dirty. A range outside the symbols is cut to them; nothing happens without symbols
    // in it.
    void DeleteSymbols(int pos, int n);
    void ClearPendingFormat();
    // The record of a paragraph; {0, 1.0, 0, 0} outside the records.
    void GetParagraphInfo(int paragraph, int* alignment, float* lineSpacing, int* leftOffset,
                          int* rightOffset) const;
    // The record of a laid-out line's paragraph; {default alignment, 1.0, 0, 0} without one.
    void GetLineParagraphFormat(int line, int* alignment, float* lineSpacing, int* leftOffset,
                                int* rightOffset) const;
    // The number of paragraph ends before pos (0 .. symbol count): the paragraph pos lies in.
    int ParagraphIndexAt(int pos) const;
    // The first laid-out line whose end position is at or after pos (the line count when none).
    int FirstLineEndingAtOrAfter(int pos) const;
    // Marks the lines that an edit of [from, to) touched: from the line before the first line
    // ending at or after from, through the line after the paragraph end at or after the first
    // line ending at or after to. Nothing without lines.
    void AddDirtySpan(int from, int to, int delta);

protected:
    // Gives n symbols about to be inserted at pos their run (InsertSymbols with keepStyles).
    void SettleInsertedFormat(int pos, int n, int atEnd);
    // The run of the nearest character before pos, which symbols typed at pos inherit, given the
    // run that ends at or holds pos; -1 when there is none.
    int InheritedRun(int pos, int runIndex, int runOffset) const;
    // The format a symbol typed at pos takes without a pending format.
    TextStyle InheritedFormatAt(int pos) const;
    // Notes in op, when given, the default format a symbol typed now may change.
    void NoteTextFormatFor(EditorOperation* op) const;
    // Places a new run for symbols inserted at a run position: it replaces the only run of an
    // empty text, stands before or after the run, or cuts it (a run of no symbols is placed
    // only where it replaces or cuts nothing).
    void PlaceNewRun(int runIndex, int runOffset, const TextStyle& run);
    // k copies of the record of the paragraph at pos, for k new paragraph ends.
    void AddParagraphsForInsert(int pos, int k, int atEnd);
    // Takes n symbols from the runs from pos on; false when the runs do not cover them.
    bool TakeFromRuns(int pos, int n);
    // The undo copy of a deletion: the selection as a new block appended to removed, if given.
    void CopySelectionForUndo(Layout* removed);
    // The same of the one symbol at the caret, which the key removes (an object with it).
    void CopySymbolAtCaretForUndo(Layout* removed);
    // The first and last paragraph the selection touches, limited to the records (which exist).
    void SelectedParagraphs(int* first, int* last) const;
    // The laid-out lines of the selection, for a paragraph format change.
    void MarkSelectedLinesDirty();
    // Changes the runs of [start, end), parting objects from characters where they share one.
    void RestyleRuns(int start, int end, const LOGFONTW* font, const COLORREF* color, int mask,
                     int withText, int withFormulas);

public:
    // --- Caret movement and hit testing.
    // A run of a laid-out line as the caret, the hit test and drawing walk it (TextDrawingLine.h).
    struct LineRun;
    // One step backwards or forwards in logical order, entering and leaving objects.
    int StepCaretLeft(int extend, int rtl);
    int StepCaretRight(int extend, int rtl, int keepObjectSelection);
    // With collapse the selection collapses (objects deselected); else only anchor := caret.
    void EndSelection(int collapse);
    // An active object stands at the caret and is not selected as a whole: every caret move
    // ends by clearing an active object that does not (drawing leaves it alone).
    void SettleActiveObject();
    int MoveCaretVertically(DeviceContext* dc, int extend, int rtl, bool down);
    int MoveCaretToLineEdge(int extend, int logicalOnly, int rtl, int kbRTL, bool toEnd);
    int MoveToLineSide(int pos, int logicalOnly, int rtl, int kbRTL, bool toEnd);
    // The caret to the visual start or end of the line of pos when the keyboard's direction
    // differs from the block's (and not logicalOnly), else to its logical start or end; an
    // active object stops being active. Whether the caret changed (0 when an object was
    // active).
    int MoveToLineStart(int pos, int logicalOnly, int rtl, int kbRTL);
    int MoveToLineEnd(int pos, int logicalOnly, int rtl, int kbRTL);
    // The frame of an active object: its hit rectangle kept to its line, since grown past it
    // the frame would strike through the descenders of the line above and the ascenders of
    // the line below. Its handles are drawn on it and grabbed on it.
    static RECT FrameOnLine(RECT hitRect, int lineTop, int lineHeight);
    // The resize handle of a resizable object under a point, for the object's frame where
    // the line places it: 0 none, 1 the corner, 2 the right edge, 3 the bottom edge.
    static int GetResizeHandleAt(const ExtObject& object, const RECT& frame, POINT point);
    // Where the caret goes for a hit on run `index` of a line in walk order, between runs of
    // different direction and beside objects (beside: 0 on the run, 1 before, 2 after an
    // object), for the keyboard's direction.
    int SettleHitDirection(const std::vector<LineRun>& runs, int index, int beside, int pos,
                           int line, int rtl, int kbRTL);

    // The line that shows the caret at pos: the first line whose end lies after pos, or at pos
    // when that line ends a paragraph or caretAtLineEnd is set and no object is active; the
    // last line when none. -1 without lines.
    int CaretLine(int pos) const;
    // The runs of a line in logical order, without the run of its paragraph end, objects looked
    // up from the cursor (which moves); false when the runs are not in step with the symbols.
    bool GetLineRuns(int line, ObjectCursor* objects, std::vector<LineRun>* out) const;
    // The first position of a line.
    int GetLineStart(int line) const;

    // --- Split and join, style lookups.
    // The style run holding symbol pos, counting runs from startIndex, which begins at
    // startPos; a position on a boundary belongs to the run that starts there.
    int StyleOfPosition(int pos, int startIndex, int startPos) const;
    int StyleOfPositionFromStart(int pos) const;
    // The same from the last run found, which it remembers.
    int StyleOfPositionCached(int pos) const;
    // The run of the symbol before pos (the format typing and drawing inherit) and its start.
    void StyleBeforePosition(int pos, int* index, int* start) const;
    // Moves the other block's whole content to the end of this one; the other is destroyed.
    void AppendText(std::unique_ptr<Text> other);
    // When this block ends in an empty paragraph, it takes the format of the first paragraph of
    // the block about to be joined on: an empty paragraph takes the format of what fills it,
    // even of a paragraph as empty as itself.
    void TakeJunctionFormatOf(const Text& filling);
    // Cuts the run that holds pos strictly inside in two; on a boundary nothing happens.
    void SplitStyleAt(int pos);
    // Moves everything from pos on into a new block (same owner, notation and keyboard option,
    // this block's default formats and width), which it answers: symbols, runs, objects, the
    // records from the split paragraph on (that paragraph keeps its format on both sides) and,
    // when this block is laid out, the lines from the line of pos on. This block keeps a run
    // even when it is left empty.
    std::unique_ptr<Text> SplitAt(int pos);

protected:
    // The lines and runs from the line of pos on go to the block split off at pos.
    void SplitLinesAt(int pos, Text& rest);

public:
    // --- Fragments.
    // Copies the selection (with an empty one, the selection inside the object at the caret)
    // into an empty block, with its runs, paragraph records, object clones and, when this block
    // is laid out, its lines and runs; 1 on success, 0 when dst is missing or not empty or the
    // object chain needs a rebuild (which is then requested).
    int CopyRangeTo(Text* dst, int noFormulaPart);
    // Replaces the lines and runs by copies of the source's lines firstLine .. lastLine (out of
    // range: the first, the last), moved up to y 0 and back by startPos symbols.
    void CopyLayoutFrom(const Text* source, int firstLine, int lastLine, int startPos);
    // True when the lines describe the symbols as they are (laid out, nothing dirty).
    bool HasCurrentLines() const;

protected:
    // Links an object copied into this (new) block after the last one linked, at pos.
    void LinkCopiedObject(std::unique_ptr<ExtObject> object, int pos, ExtObject** tail,
                          int* tailPos);
    // Pastes a fragment's paragraph block at the caret in one insertion.
    void InsertTextFragment(const Text& source);
    // Links objects made for symbols inserted at pos (each at pos + its offset) into the chain,
    // which has already moved for the insertion.
    void SpliceObjects(int pos, std::vector<std::pair<int, std::unique_ptr<ExtObject>>>* objects);
    // Pastes into an active object that takes keystrokes; 0 when a conversion failed.
    int InsertFragmentIntoObject(ExtObject* object, const FragmentInsertParams& params);
    // A new formula holding the selection inside the object, or null (not a formula, or nothing
    // selected in it).
    std::unique_ptr<ExtObject> CopyObjectSelection(ExtObject* object) const;

public:
    // --- Embedded objects: the chain, cursors and the active object.
    // The object whose placeholder is at pos, walking forward from `from` (null: the head).
    ExtObject* FindExtObjAt(int pos, ExtObject* from, int fromPos) const;
    ExtObject* GetExtObjAt(int pos) const;
    // The same through the draw, edit and format cursors.
    ExtObject* GetExtObj(int pos) const;
    ExtObject* GetExtObjForEdit(int pos) const;
    ExtObject* GetExtObjForFormat(int pos) const;
    // The last object placed before pos, or none.
    void SeekObjectCursor(int pos, ObjectCursor* cursor) const;
    // -1 when the object is not in the chain.
    int GetObjectPosition(const ExtObject* object) const;
    void SetActiveObject(ExtObject* object);
    // The active object itself (GetActiveObject answers what a captioned one names inside).
    ExtObject* GetActiveObjectRaw() const { return activeObject_; }
    void ClearActiveObject();
    // The edit cursor at the last object before the caret.
    void ResetEditCursor();
    // Forgets an object about to leave the chain: the active object and every cursor that
    // names it are cleared.
    void ForgetObject(const ExtObject* object);
    // Clears the active object and every cursor.
    void ForgetAllObjects();
    // The chain after n symbols were inserted at pos: every object from pos on moves by n.
    void ShiftObjectsOnInsert(int pos, int n);
    // The chain after the symbols [pos, pos + n) were removed: the objects inside are forgotten
    // and deleted, those behind move back by n.
    void RemoveObjectsOnDelete(int pos, int n);
    // Inserts a placeholder at pos (InsertSymbols with keepStyles and atEnd) and links the
    // object into the chain there; answers the object, or null when the text is full or its
    // captions would nest too deep (the object is then deleted and nothing changes).
    ExtObject* InsertObjectAt(int pos, std::unique_ptr<ExtObject> object, int keepStyles,
                              int atEnd);
    // Moves every object cursor standing at or after pos by delta.
    void ShiftObjectCursors(int pos, int delta);
    std::array<ObjectCursor*, 5> ObjectCursors() {
        return {&drawCursor_, &editCursor_, &formatCursor_, &drawStartCursor_, &lookupCursor_};
    }
    std::array<const ObjectCursor*, 5> ObjectCursors() const {
        return {&drawCursor_, &editCursor_, &formatCursor_, &drawStartCursor_, &lookupCursor_};
    }
    // The position of the last formula placed before pos, or -1.
    int LastFormulaBefore(int pos) const;
    // The last object placed before pos and its position; null when the head is not before pos.
    ExtObject* LastObjectBefore(int pos, int* objectPos) const;
    // The first object placed at or after pos, with its position; empty when there is none.
    ObjectCursor FirstObjectFrom(int pos) const;
    // The object after the one at the cursor; empty after the last.
    static ObjectCursor NextObject(const ObjectCursor& at);
    // Moves the remembered selection with symbols inserted (delta > 0) or removed at pos.
    void ShiftSelectionMemo(int pos, int delta);
    // How many captions deep the block lies (0: a block of a layout); the objects inside take
    // the depth below it.
    int GetCaptionDepth() const { return captionDepth_; }
    void SetCaptionDepth(int depth);
    // Whether an object with captions nesting that deep fits below this block.
    bool HasRoomForCaptions(const ExtObject& object) const;
    // Undo of an object made in an empty paragraph: the one run, left in the object's format
    // when its placeholder went, takes back the text format that the paragraph had before.
    void RestoreEmptyRunFormat();
    // Undo of a symbol that op typed or of an object it inserted at pos: it goes, the block's
    // default format is again what typing it noted in op, and the format it took from a pending
    // format waits again, so that its redo gives it the same format. A formula takes the formula
    // format and leaves a pending format alone.
    void TakeBackInsertedSymbol(int pos, const EditorOperation& op);
    // The next UpdateObjectSelection settles every object again: called wherever objects move,
    // come or go, or may change their caret or selection other than through the active object.
    // The next collapse then deselects every object.
    void ForgetObjectSelection() {
        selectionMemo_.valid = false;
        collapseCandidates_.Drop();
        objectCount_ = -1;
    }
    // The same for a change of the one object given (it came into the chain, or becomes
    // active): a collapse deselects it with the other objects it knows may hold a selection.
    void ForgetObjectSelectionOf(ExtObject* object);

protected:
    // What the paragraph asks of particular kinds of objects (formulas, captioned objects) is
    // kept together here.
    // The masked attributes of the font, and the colour, go into the formulas placed in
    // [start, end).
    void ApplyFormatToFormulas(int start, int end, const LOGFONTW* font, const COLORREF* color,
                               int mask);
    void ApplyFormatToFormula(ExtObject* object, const LOGFONTW* font, const COLORREF* color,
                              int mask) const;
    // A character format chosen with no selection while the object is active; true when the
    // object's placeholder run is to change with it.
    bool ApplyFormatToActiveObject(ExtObject* object, const LOGFONTW* font, const COLORREF* color,
                                   int mask, int withText, int withFormulas, EditorOperation* op);
    void AskCaptionedCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                                int withFormulas);
    // One object's share of the selection [lo, *hi) at its position; the active object right at
    // the end of a selection is taken into it, which moves caret, anchor and *hi.
    void SettleObjectSelection(ExtObject* object, int position, int lo, int* hi);
    struct ObjectSelectionMemo;
    // The selection pass after the one that left `before`: settles only the objects that can
    // differ from settled; false when the active object cannot be placed that way.
    bool SettleChangedObjects(const ObjectSelectionMemo& before, int lo, int* hi);
    // Undo of a change inside an object: its content becomes the saved copy's (same type).
    void RestoreObjectContent(ExtObject* object, const ExtObject& saved);
    // A table command run by the active object; true when it was carried out.
    bool RunObjectTableCommand(ExtObject* object, int code, const CellDefaults& defaults,
                               EditorOperation* op);
    // Whether the object is a formula that can carry out structure command code 0 .. 5, and
    // whether it offers table command code at its caret.
    bool FormulaCanRunStructureCommand(const ExtObject* object, int code) const;
    bool FormulaOffersTableCommand(const ExtObject* object, int code) const;
    // A formula at the caret that can run the command, or a table cell around the block.
    bool CanRunStructureCommand(int code);
    // An insertion command replaces the selection.
    void DeleteSelectionFirst();
    // A new captioned object inserted at the caret (replacing the selection) and made active;
    // null when it does not fit.
    ExtObject* InsertActiveCaptioned(std::unique_ptr<ExtObject> object);
    // A formula object takes a colour (other objects have none of their own).
    void TakeColor(ExtObject* object, COLORREF color);
    // A new formula in the format, with the block's notation.
    std::unique_ptr<ExtObject> MakeFormula(const TextStyle& format) const;
    // A formula element built at the caret of the object.
    void InsertElementInto(ExtObject* object, MEObjectParameter request);
    // Whether one more symbol and object fit the limits.
    bool HasRoomForObject();
    // The run of a new formula's placeholder at pos, settled as InsertSymbols settles one, but
    // inherited from the nearest formula before it; answers the format.
    TextStyle SettleFormulaFormat(int pos, int atEnd);

public:
    // --- Layout and incremental relayout.
    // Whether RecalcAllWithObjects would do nothing (every object measured, or measuring off).
    bool AreObjectsMeasured() const { return objectsMeasured_ != 0; }
    // Lines of small text are spread to this pitch between base lines (times the spacing).
    static constexpr int kBaseLinePitch = 30;
    static int GetBaseLinePitch() { return kBaseLinePitch; }
    // Exactly one paragraph record per paragraph; new records are {0, 1.0, 0, 0}.
    void SyncParagraphs();
    // The repairs that Recalc runs when their flags are set: the paragraph records brought to
    // one per paragraph, and the object chain rebuilt from the placeholders.
    void RepairParagraphs();
    void RebuildObjectList();
    // Merges lines [first, last] with a symbol delta into the sorted, disjoint dirty ranges.
    void AddDirtyRange(int first, int last, int delta);
    // The line before, the line, the rest of its paragraph and the next paragraph's first line.
    void AddDirtyLines(int line, int delta);
    // AddDirtyLines for the first line whose end position is at or after pos.
    void AddDirtyPosition(int pos, int delta);
    // Lays out again the lines of the dirty ranges (every line when none is recorded), then
    // sums the height with the page bands.
    void RecalcDirty(DeviceContext* dc, int rtl, int keepBreaks);

    // Line geometry. y values of GetLineTop and GetLineBottom are paged: a line that would
    // cross the end of a page's body stands below the next page's top margin.
    int GetLineHeight(int line) const;
    int GetLineDescent(int line) const;
    int GetGapAbove(int line) const;
    int GetSpacingGap(int line, float spacing) const;
    int GetLineTop(int line) const;
    int GetLineBottom(int line) const;
    void UpdateHeight();
    // The record of the paragraph that holds the line, or the defaults (the block's alignment,
    // spacing 1.0, no offsets) when there is none.
    TParagraphInfo GetLineParagraphFormat(int line) const;
    // The width lines are laid out in, in pixels (100 without an owner).
    int GetAvailableWidth() const;

    // The layout's steps, over the symbols a pass has copied: the run list of [start, start +
    // length) at *head; a run shaped into the pass's glyph buffers; the last run of the line
    // that begins with `first` (null when all runs up to the paragraph end fit, *failed on a
    // shaping failure); and a run split where the line ends (1 when split or an object).
    void ItemizeRuns(TextLayoutPass& pass, std::unique_ptr<TRunInfo>* head, int* count, int start,
                     int length);
    ShapeResult ShapeRun(TextLayoutPass& pass, TRunInfo* run, int pos);
    TRunInfo* BreakLines(TextLayoutPass& pass, TRunInfo* first, int start, int length, int room,
                         ObjectCursor cursor, bool* failed);
    int BreakRun(TextLayoutPass& pass, TRunInfo* run, int pos, int room, int lineEmpty,
                 ObjectCursor* cursor, int* width, int* breakBefore);

    // --- Drawing and caret geometry.
    // What one draw call works with (TextDrawing.cpp).
    struct DrawPass;
    // Puts a line's runs (from GetLineRuns) into walk order: from the line's start edge, left
    // to right in a left-to-right block and right to left in a right-to-left one.
    static void VisualOrder(std::vector<LineRun>* runs, int rtl);
    // The lines [first, last] of one paragraph from the line cursor on; 0 when the budget ran
    // out or the layout is out of step.
    int DrawLine(DrawPass& pass, int first, int last, int* cursor);
    int DrawLineRuns(DrawPass& pass, int line, int x, int y);
    // One run at the pen position *x, which moves left before the run in a right-to-left block
    // and right after it otherwise.
    int ParLineRun(DrawPass& pass, LineRun& run, int* x, int y, int topOffset, int line, int mode);
    void DrawSelection(DrawPass& pass, const LineRun& run, int x, int line, int mode);
    static void DrawResizeHandles(DeviceContext* dc, int left, int top, int right, int bottom);
    // The caret position record the window shows the caret from.
    void SetCaretRecord(int x, int y, int height);
    // Ascent + descent of the nearest character at or before pos; 0 at or past the end.
    int GetTextHeightAt(int pos) const;
    // Where GetCaretRect puts the caret, without recording it; false without lines.
    bool LocateCaret(DeviceContext* dc, int rtl, int* x, int* y, int* height);

    // --- Find and compare.

protected:
    // --- Layout internals.
    // What the paged y of lines depends on besides the lines.
    struct PagedKey {
        int64_t originY = 0;
        int64_t topY = 0;
        int pageHeight = 0;
        int pageGap = 0;
        int topMargin = 0;
        int bottomMargin = 0;
        friend bool operator==(const PagedKey&, const PagedKey&) = default;
    };
    // Drops what the layout derived from the line array; anything that changes the lines
    // other than the layout passes calls it.
    void ForgetLineCaches();
    // Drops lines, runs and dirty ranges: the next Recalc lays the block out whole.
    void DropLayout();
    const std::vector<int32_t>& LineParagraphs() const;
    PagedKey CurrentPagedKey() const;
    void ExtendPagedLines(int upTo) const;
    // Builds lines from b.pos up to b.end; false on a shaping failure.
    bool BuildLines(TextLayoutPass& pass, TextLineBuild& b);
    void AddClosingLine(TextLayoutPass& pass, TextLineBuild& b, int endPos, TRunInfo* firstRun,
                        const TextStyle& style);
    // The run that ends the line in keep-breaks mode, from the saved end of that line.
    TRunInfo* KeptLineEnd(TextLayoutPass& pass, TextLineBuild& b, int parEnd) const;
    // Ascent and descent of every style from index first to last, measured in dc.
    void MeasureStyles(DeviceContext* dc, int first, int last);
    // ExtObject::Recalc for the objects whose placeholders lie in [start, end].
    void MeasureObjects(DeviceContext* dc, int start, int end, int paragraph);
    // Lays every line out again from scratch; measureObjects first measures every object.
    bool LayOutWhole(DeviceContext* dc, int rtl, int keepBreaks, bool measureObjects);
    // Whether the lines (with the pending dirty ranges) cover the symbols.
    bool LinesCoverSymbols() const;
    // Relays out the first dirty range; false on a shaping failure.
    bool RelayOutFirstRange(TextLayoutPass& pass, int rtl, int keepBreaks);
    void FollowDefaultFonts();
    // Shapes the run by taking its glyphs from the shaping of the stretch of runs of its font
    // and analysis around it; false when that cannot give them (the caller shapes the run).
    bool ShapeRunFromSegment(TextLayoutPass& pass, TRunInfo* run, int pos);
    // The object at pos walking forward from the cursor, which it moves.
    ExtObject* ObjectAtCursor(int pos, ObjectCursor& cursor) const;
    int StyleIndexAt(int pos) const { return StyleOfPositionCached(pos); }
    // The style run that holds pos and where it starts.
    RunHint StyleRunAt(int pos) const;
    // Moves the style-run cache back to a run that ends before pos, whose index and start an
    // edit of the runs at pos leaves as they are, and answers it as a search hint. Called before
    // such an edit.
    RunHint KeepStyleCacheBefore(int pos);
    // Moves the style-run cache to the run that an insertion at pos joins or cuts, found at `at`:
    // the insertion leaves its index and start as they are, and the next insertion behind it
    // searches from there.
    void KeepStyleCacheAt(const RunPosition& at, int pos);

    // The caret steps of StepCaretLeft and StepCaretRight in logical order; leftKey tells which
    // key made the step (it decides the object's move and the end an object is entered at).
    int StepForward(int extend, bool leftKey, int collapse);
    int StepBackward(int extend, bool leftKey, int collapse);

    SymbolBuffer symbols_;
    std::vector<TextStyle> styles_;
    std::vector<TLineInfo> lines_;
    std::vector<TRecalcedInfo> dirtyRanges_;
    std::vector<TParagraphInfo> paragraphs_;
    std::unique_ptr<ExtObject> firstObject_;
    int firstObjectPos_ = 0;
    ExtObject* activeObject_ = nullptr;
    ObjectCursor drawCursor_;
    ObjectCursor editCursor_;
    ObjectCursor formatCursor_;
    // Where the last draw began: drawing moves the draw cursor on through the page, and the next
    // paint, or a relayout on the page, seeks from here.
    ObjectCursor drawStartCursor_;
    // Where the last lookup by position ended: the next lookup near it (a caret stepping on,
    // text typed behind the last formula) walks on from there.
    mutable ObjectCursor lookupCursor_;
    // A format chosen while the selection was empty, for the next inserted symbol.
    std::optional<LOGFONTW> pendingFont_;
    std::optional<COLORREF> pendingColor_;
    int defaultAlignment_ = 0;
    int modified_ = 0;
    // Set by every draw to its holds-caret argument.
    int holdsCaret_ = 0;
    // 1 once every object has been measured.
    int objectsMeasured_ = 0;
    // Where vertical caret moves aim: the caret's remembered x and the y of the last such move.
    int caretX_ = 0;
    int caretTargetY_ = 0;
    // A caret at the end position of a wrapped line shows at the end of that line.
    int caretAtLineEnd_ = 0;
    int firstDraw_ = 1;
    int rebuildObjectChain_ = 0;
    int resyncParagraphs_ = 0;
    std::unique_ptr<TRunInfo> runList_;
    int switchKeyboardForFormulas_ = 0;
    int keyboardSwitched_ = 0;
    // The keyboard language that was active before switching to English for a formula.
    int savedKeyboardLanguage_ = 0;
    FormulaNotation notation_;
    // The last style run found by position, and where it starts.
    mutable int styleCacheIndex_ = 0;
    mutable int styleCacheStart_ = 0;

    // Layout: what the line array implies, kept in step with it by the layout passes and
    // rebuilt when anything else changed the lines (ForgetLineCaches).
    // The paragraph of every line: the running paragraph index.
    mutable std::vector<int32_t> lineParagraphs_;
    // Paged tops of lines [0, pagedValid_), with the page limit after each, for the origin and
    // page metrics in pagedKey_.
    mutable std::vector<int32_t> pagedTops_;
    mutable std::vector<int64_t> pagedLimits_;
    mutable int pagedValid_ = 0;
    mutable PagedKey pagedKey_;
    // Where the step relayout counted paragraphs to, and the paragraph there.
    int stepCountedTo_ = 0;
    int stepParagraph_ = 0;

    // Caret and drawing: where the caret was last shown, for the window (drawing and
    // GetCaretRect set it; nothing that edits reads it), and whether its height changed since
    // the window last asked.
    int caretShownX_ = 0;
    int caretShownY_ = 0;
    int caretShownHeight_ = 0;
    int caretHeightChanged_ = 0;

    // Captioned objects: the caption depth of this block.
    int captionDepth_ = 0;

    // What the last UpdateObjectSelection left the objects in: the selection [lo, hi) it saw and
    // the active object at activePos. While it is valid every object outside that range, other
    // than the active one, stands deselected with its caret at its start, and none of them has
    // moved, so the next pass need only visit the old and the new range and the old and the new
    // active object. The block owns it; `active` is only compared, never followed, and any
    // change of the chain drops the memo first (ForgetObjectSelection), so a freed object's
    // address cannot pass for a live one.
    struct ObjectSelectionMemo {
        bool valid = false;
        int lo = 0;
        int hi = 0;
        const ExtObject* active = nullptr;
        int activePos = 0;
    };
    ObjectSelectionMemo selectionMemo_;
    // Which objects a collapse must deselect while the memo is not valid. Once known, every
    // object outside the list holds no selection (its Deselect would change nothing), so the
    // collapse visits the list rather than the chain: text typed behind many formulas does not
    // walk them at every key. The collapse leaves the active object alone in the list, a change
    // of one object adds it, an object leaving the chain leaves the list, and anything else that
    // may change objects drops it (ForgetObjectSelection).
    struct CollapseCandidates {
        bool known = false;
        std::vector<ExtObject*> objects;
        void Drop() {
            known = false;
            objects.clear();
        }
        void Add(ExtObject* object) {
            if (known && object && (objects.empty() || objects.back() != object)) {
                objects.push_back(object);
            }
        }
    };
    CollapseCandidates collapseCandidates_;
    // The number of objects in the chain, or -1 until counted again.
    int objectCount_ = -1;
};

}  // namespace Editor
