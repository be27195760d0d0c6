#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/flow/BlockReach.h"
#include "formula/interface/MEObjectParameter.h"
#include "platform/WinTypes.h"

class CVFile;
class DeviceContext;
class EditorOperation;
class RecordReader;
class RecordWriter;
struct FormulaNotation;

namespace Editor {

class ExtObject;
class Layout;
class Text;
struct PageSetup;

// Block type codes answered by LayoutElement::GetType.
enum BlockType : int { kTextBlock = 1, kTableBlock = 2 };

// The codes of the table toolbar's commands (RunTableCommand): the structure commands, then the
// three alignments left, centre, right.
enum TableCommandCode : int {
    kAppendColumnCommand = 0,
    kAppendRowCommand = 1,
    kInsertColumnCommand = 2,
    kInsertRowCommand = 3,
    kRemoveColumnCommand = 4,
    kRemoveRowCommand = 5,
    kAlignLeftCommand = 6,
    kAlignRightCommand = 8,
};

// What part of a selection that spans blocks a block shows when it is drawn.
enum SelectionPart : int {
    kSelectionInside = 0,      // drawn from the block's own caret and anchor
    kSelectionNone = 1,        // nothing shown selected
    kSelectionAll = 2,         // wholly inside a selection spanning blocks
    kSelectionCaretToEnd = 3,  // caret block, first of the selection
    kSelectionStartToCaret = 4,
    kSelectionAnchorToEnd = 5,
    kSelectionStartToAnchor = 6,
};

// Per-block state kept by the layout's drawing pass across the calls of one pass, so that a
// pass stopped by its height budget resumes where it stopped. A paragraph block keeps how many
// paragraphs and lines it has drawn; a table one word per column.
struct ElementDrawState {
    // Blocks keep states of their own kind behind this one.
    virtual ~ElementDrawState() = default;
    int done = 0;
    std::vector<int> words;
};

// How a fragment (a layout without a parent) is inserted at the caret.
struct FragmentInsertParams {
    Layout* fragment = nullptr;
    // Receives the content deleted when a selection is replaced.
    Layout* removedOut = nullptr;
    // The insertion destroys the fragment once it is complete.
    int ownsFragment = 0;
    int reserved4 = 0;
    EditorOperation* operation = nullptr;
    // Records the deletion of a replaced selection.
    EditorOperation* deleteOperation = nullptr;
    // A paragraph block deletes its own selection before it inserts.
    int deleteBlockSelection = 0;
    // Handed to the formula insertion when pasted text goes into an active formula.
    int formulaInsertFlag = 1;
    // The text a paragraph block inserts into its active object.
    const Text* sourceText = nullptr;
    int reserved10 = 0;
    // Handed to the conversion of pasted text into a formula.
    int conversionFlag = 1;
    // With ownsFragment, from a fragment made as the layout's own (same direction, notation and
    // keyboard option): its tables move into the layout instead of being copied.
    int takesTables = 0;
};

// The formats a table uses for cells it creates, and the cell a formula table command aims at
// (-1: the caret's column or row).
struct CellDefaults {
    LOGFONTW textFont;
    COLORREF textColor = 0;
    LOGFONTW formulaFont;
    COLORREF formulaColor = 0;
    int column = -1;
    int row = -1;
};

// A block of a layout: a paragraph block (Text) or a table. The layout reaches its blocks only
// through this interface. Positions are the block's own (symbol positions of a paragraph block,
// cell indices of a table). A caret move answers non-zero when the caret stands at the block's
// edge and cannot move inside it; the layout then crosses to the neighbour. `rtl` is the owner
// layout's direction, inserted by the layout; `op` is the operation being recorded (may be
// null), which the block fills with what undo needs.
//
// The virtual operations are declared in a fixed order that is part of the interface.
class LayoutElement {
public:
    explicit LayoutElement(Layout* owner);
    LayoutElement(const LayoutElement&) = delete;
    LayoutElement& operator=(const LayoutElement&) = delete;

    virtual ~LayoutElement();
    virtual int GetType() const = 0;

    // --- Default formats.
    virtual void SetDefaultFonts(const LOGFONTW* textFont, COLORREF textColor,
                                 const LOGFONTW* formulaFont, COLORREF formulaColor) = 0;
    virtual void SetTextFont(const LOGFONTW* font, COLORREF color) = 0;
    virtual void SetFormulaFont(const LOGFONTW* font, COLORREF color) = 0;
    virtual void GetDefaultFonts(LOGFONTW* textFont, COLORREF* textColor, LOGFONTW* formulaFont,
                                 COLORREF* formulaColor) const;
    virtual void SetDefaultAlignment(int alignment) = 0;
    virtual int GetDefaultAlignment() const = 0;
    virtual void SetSelectionAlignment(int alignment) = 0;

    // --- Caret.
    virtual int MoveCaretLeft(int extend, int rtl, int ignored) = 0;
    virtual int MoveCaretRight(int extend, int rtl, int ignored, int keepObjectSelection) = 0;
    virtual int MoveToNextCell(int extend, int ignored) = 0;
    virtual int MoveCaretUp(DeviceContext* dc, int extend, int rtl) = 0;
    virtual int MoveCaretDown(DeviceContext* dc, int extend, int rtl) = 0;
    virtual int MoveCaretHome(int extend, int logicalOnly, int rtl, int kbRTL) = 0;
    virtual int MoveCaretEnd(int extend, int logicalOnly, int rtl, int kbRTL) = 0;
    virtual void MoveCaretToEnd(int extend) = 0;
    virtual void SetCaretToStart() = 0;
    virtual void SetCaretToEnd() = 0;
    virtual void SetAnchorToStart() = 0;
    virtual void SetAnchorToEnd() = 0;
    virtual void MoveToStart(int all) = 0;
    virtual void MoveToEnd(int all) = 0;
    // -1, 0 or 1; -1 when the other block is of another type.
    virtual int CompareCaret(const LayoutElement* other) const = 0;
    virtual void HitTest(DeviceContext* dc, int x, int y, int extend, int rtl,
                         int complexScriptKeyboard, int* handled) = 0;
    virtual void SelectObjectAtCaret() = 0;
    virtual void SetObjectResizing(int flag) = 0;
    // Stores the flag and passes it up through the owner layouts to the root.
    virtual void SetResizingFlag(int flag);

    // --- Typing and deletion. Removed content is appended to `removed` when it is given.
    virtual int AppendSymbol(char16_t code, int level) = 0;
    virtual void TypeCharWithColor(char16_t code, int level, int symbolFlag, COLORREF color,
                                   const FormulaNotation* notation, EditorOperation* op) = 0;
    virtual void TypeChar(char16_t code, int level, int symbolFlag, int useLastStyle,
                          const FormulaNotation* notation, EditorOperation* op) = 0;
    virtual void NewParagraph(int* handled, int useLastStyle, EditorOperation* op) = 0;
    virtual void Backspace(int rtl, EditorOperation* op, Layout* removed) = 0;
    virtual void Delete(int rtl, EditorOperation* op, Layout* removed, int flag) = 0;

    // --- Character formats. mask is a font attribute mask; bit 0x8000 selects the colour.
    virtual void SetFont(const LOGFONTW* font) = 0;
    virtual void SetColor(COLORREF color) = 0;
    virtual void SetCharFormat(const LOGFONTW* font, const COLORREF* color, int mask, int toText,
                               int toFormulas, EditorOperation* op) = 0;
    virtual void GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                               int withFormulas) = 0;
    virtual int GetContentWidth() = 0;

    // --- Undo, fragments.
    virtual void UndoOperation(EditorOperation* op) = 0;
    virtual void DoOperation(EditorOperation* op) = 0;
    virtual void CopySelection(Layout* target, int flag) = 0;
    virtual void CopyFrom(const LayoutElement* source, int flag) = 0;
    virtual int InsertFragment(FragmentInsertParams params) = 0;
    virtual void SelectAllText() = 0;

    // --- Objects. The block takes ownership of every object handed in.
    virtual ExtObject* InsertFormula(int atEnd, EditorOperation* op) = 0;
    virtual ExtObject* InsertScribedFormula(int numberSide, int rtl, EditorOperation* op) = 0;
    virtual void InsertMEObject(MEObjectParameter request, EditorOperation* op) = 0;
    virtual void InsertObject(std::unique_ptr<ExtObject> object, EditorOperation* op) = 0;
    virtual void InsertImage(const std::u16string* path, std::u16string folder,
                             std::u16string baseName, int isUrl, int ignored) = 0;
    virtual void InsertScribedImage(int rtl, int captionSide, int ignored) = 0;
    virtual void InsertObjectPlain(std::unique_ptr<ExtObject> object) = 0;
    virtual void InsertObjectPlain2(std::unique_ptr<ExtObject> object) = 0;
    virtual void InsertTableObject(std::unique_ptr<LayoutElement> table, int autoFit,
                                   EditorOperation* op) = 0;
    virtual void InsertTable(int columns, int rows, int width, int autoFit,
                             FragmentInsertParams params) = 0;

    // --- Table commands: 0 add column, 1 add row, 2 insert column, 3 insert row, 4 remove
    // column, 5 remove row, 6 left, 7 centre, 8 right alignment.
    virtual void RunTableCommand(int code, CellDefaults defaults, EditorOperation* op) = 0;
    virtual void EditStructure(int code, CellDefaults defaults) = 0;
    virtual bool CanAppendRow() = 0;
    virtual bool CanAppendColumn() = 0;
    virtual bool CanInsertRow() = 0;
    virtual bool CanInsertColumn() = 0;
    virtual bool CanRemoveRow() = 0;
    virtual bool CanRemoveColumn() = 0;
    virtual bool TableCanAppendRow() = 0;
    virtual bool TableCanAppendColumn() = 0;
    virtual bool TableCanInsertRow() = 0;
    virtual bool TableCanInsertColumn() = 0;
    virtual bool TableCanRemoveRow() = 0;
    virtual bool TableCanRemoveColumn() = 0;
    virtual bool IsTableCommandEnabled(int code) = 0;
    virtual bool TableIsCommandEnabled(int code) = 0;
    virtual bool CanRunFormulaTableCommand(int code) = 0;
    virtual bool IsActiveObjectScribed() = 0;

    // --- Paragraph formats; a negative value leaves that field alone.
    virtual void SetParagraphFormat(float lineSpacing, int leftOffset, int rightOffset,
                                    EditorOperation* op) = 0;
    virtual void GetParagraphFormat(int* alignment, float* lineSpacing, int* leftOffset,
                                    int* rightOffset) = 0;

    // --- Search and comparison. The pattern is a paragraph block: its characters match
    // symbol by symbol and its formulas match formulas; locale names the case mapping.
    virtual bool Find(const Text* pattern, int forward, int matchCase, int select, int fromCaret,
                      const std::string& locale) = 0;
    virtual bool IsEqualTo(const LayoutElement* other, int caseFlag) const = 0;

    // --- Layout and drawing.
    virtual std::unique_ptr<ElementDrawState> CreateDrawState() = 0;
    // Lays the block out at (*x, *y) and advances *y by its height.
    virtual int Recalc(DeviceContext* dc, int* x, int* y, int rtl, int keepBreaks) = 0;
    virtual void BeginStepRecalc() = 0;
    // One embedded object measured per call; false when nothing is left.
    virtual bool StepRecalc(DeviceContext* dc, ExtObject** cursor, int* position) = 0;
    // Draws within the height budget and advances *y; 0 when drawing must stop and resume.
    virtual int Draw(DeviceContext* dc, int* x, int* y, int budget, int limitY, int caretHere,
                     int objectDrawValue, int selectionPart, ElementDrawState* state, int rtl,
                     int logFlag, CVFile* logFile) = 0;
    virtual void DeleteDrawState(std::unique_ptr<ElementDrawState> state);
    virtual void GetCaretRect(DeviceContext* dc, int* x, int* y, int* height, int* visible,
                              int rtl) = 0;
    virtual void GetCaretLineInfo(int* left, int* top, int* right, int* bottom) = 0;
    virtual int SetRecalcEnabled(int enable) = 0;
    virtual void RecalcAllWithObjects(DeviceContext* dc, int* x, int* y, int rtl,
                                      int keepBreaks) = 0;
    virtual void RecalcAll(DeviceContext* dc, int* x, int* y, int rtl) = 0;
    virtual void Invalidate(int deep) = 0;
    virtual void ClearDirtyRanges() = 0;
    virtual void GetCaretPosition(int* x, int* y, int* height, int* moved, int* visible,
                                  int reset) = 0;

    // --- Selection and objects.
    virtual bool HasSelection(int withObjects) = 0;
    virtual ExtObject* GetActiveObject() = 0;
    // The active object (the innermost one, also inside a caption) becomes the selection of its
    // block, with no object active there, so that a Delete removes it as it removes any
    // selection. 0 when no object is active.
    virtual int SelectActiveObject() = 0;
    virtual int GetObjectCount() = 0;
    virtual void SelectAll() = 0;
    virtual void CollapseSelection() = 0;
    virtual void SetWidth(int width) = 0;

    // --- Records: the block's record, tag byte first; Load reads what follows the tag.
    virtual int Save(RecordWriter& writer, int version, const PageSetup* pageBlock,
                     int withLayoutCache) = 0;
    virtual int Load(RecordReader& reader, const std::u16string& pictureFolder, int* headerFlag,
                     int version, PageSetup* pageBlock) = 0;

    // --- Odds.
    virtual void SetNotation(const FormulaNotation* notation) = 0;
    virtual bool AutoFitTable(int flag) = 0;
    virtual int GetMaxFormulaWidth() = 0;
    virtual void UpdateObjectSelection() = 0;
    virtual void ResetCaretCache() = 0;
    virtual void ResetObjectCursor() = 0;
    virtual int GetSymbolCount() const = 0;
    virtual ExtObject* FindNextFormula(int keepAnchor, int after) = 0;
    virtual bool IsCaretAtSelectionEnd() = 0;
    virtual void MoveCaretToSelectionStart() = 0;
    virtual void MoveCaretToSelectionEnd() = 0;
    virtual void SwapCaretAndAnchor() = 0;
    virtual void MoveCaretToParagraphStart() = 0;
    virtual void MoveCaretToParagraphEnd() = 0;
    virtual bool SelectToTableStart(int leave) = 0;
    virtual bool SelectToTableEnd(int leave) = 0;
    virtual void ShiftCaret(int delta) = 0;
    virtual ExtObject* GetFirstFormulaObject() = 0;
    virtual ExtObject* GetSelectedFormulaObject() = 0;
    virtual bool ContainsSeparator() const = 0;
    virtual int ComputeHash() = 0;

    // --- Plain access.
    void GetCaretAndAnchor(int* caret, int* anchor) const {
        *caret = caret_;
        *anchor = anchor_;
    }
    int GetCaret() const { return caret_; }
    int GetAnchor() const { return anchor_; }
    void SetCaret(int i) { caret_ = i; }
    void SetAnchor(int i) { anchor_ = i; }
    int GetHeight() const { return height_; }
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    int GetWidth() const { return width_; }
    Layout* GetOwner() const { return owner_; }
    // A block moved into another layout (a fragment's table pasted into the document).
    void SetOwner(Layout* owner) { owner_ = owner; }
    bool IsUpToDate() const { return upToDate_ != 0; }
    int GetObjectResizingFlag() const { return objectResizing_; }

    // Tells the owner layout that the paint's passes (DuePass bits) must visit this block again:
    // a block left alone by them stands as they last left it.
    void NotePassesDue(int passes);
    // Where the owner last numbered the block in its list (-1: in no list); a hint the owner
    // checks before it trusts it.
    int GetListIndex() const { return listIndex_; }
    void SetListIndex(int index) { listIndex_ = index; }

    Layout* GetRootLayout() const;
    int GetTopY() const;
    double GetZoom() const;
    // The body top of the n-th page after the page that holds the block (n < 1: the block's y).
    int GetPageBodyTop(int n) const;

protected:
    Layout* owner_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    // Document units of 1/100 mm.
    int width_ = 0;
    int height_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
    int upToDate_ = 0;
    LOGFONTW textFont_;
    COLORREF textColor_ = 0;
    LOGFONTW formulaFont_;
    COLORREF formulaColor_ = 0;
    int objectResizing_ = 0;
    int listIndex_ = -1;
};

// The alignment commands 6 to 8 and any code outside the six structure commands.
inline bool IsNotStructureCommand(int code) {
    return code < 0 || code > 5;
}

}  // namespace Editor
