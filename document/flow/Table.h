#pragma once

#include <memory>
#include <vector>

#include "document/flow/BlockReach.h"
#include "document/flow/LayoutElement.h"
#include "formula/interface/FormulaNotation.h"

namespace Editor {

enum class RecordFault;
class TablePageFrame;

// A table block: a grid of cells in which every cell is a complete layout with its own
// paragraphs, formulas and nested tables. Caret and anchor are cell indices in row-major order;
// the cells between them (the rectangle with those two corners) are the cell selection.
class Table : public LayoutElement {
public:
    // Cell insets in document units; their sum is the inset at each side of a cell.
    static constexpr int kCellInsetA = -180;
    static constexpr int kCellInsetB = 200;
    static constexpr COLORREF kDefaultGridColor = 0xFF0000;

    Table(Layout* owner, const FormulaNotation* notation, int rightToLeft,
          int switchKeyboardForFormulas, int autoFit);
    ~Table() override;

    // --- The grid.
    // Replaces the cells with columns x rows new empty cell layouts; widths and heights 0.
    void BuildGrid(int columns, int rows);
    Layout* GetCell(int column, int row) const;
    // A cell handed out may be given a selection: it is among those the next collapse visits.
    Layout* GetCellAt(int index) const;
    void SetCellAt(int index, std::unique_ptr<Layout> cell);
    int GetCellCount() const { return static_cast<int>(cells_.size()); }
    int GetColumnCount() const { return columns_; }
    int GetRowCount() const { return rows_; }
    COLORREF GetGridColor() const { return gridColor_; }
    int GetAlignment() const { return alignment_; }
    int IsAutoFitDone() const { return autoFitDone_; }
    void SetAutoFitDone(int flag) {
        autoFitDone_ = flag;
        if (!flag) NotePassesDue(kFitDue);
    }
    int IsRightToLeft() const { return rightToLeft_; }
    const std::vector<int>& GetColumnWidths() const { return columnWidths_; }
    const std::vector<int>& GetRowHeights() const { return rowHeights_; }
    void SetPageMetrics(int pageHeight, int pageGap, int topMargin, int bottomMargin);
    // Whether the fragment (an empty Text, a Table, an empty Text) matches the selected cell
    // block in size.
    bool MatchesCellSelection(const Layout* fragment) const;
    // Whether every object of every cell has been measured since the cells last changed.
    bool AreObjectsMeasured() const { return cellsMeasured_; }
    // Whether the cells stand where the last layout pass placed them, with no row edited since.
    bool IsPlaced() const;
    // Whether every table inside the cells and the table itself are fitted to their content.
    bool IsFitted() const { return cellsFitted_ && autoFitDone_; }
    // The cells, their content or their widths changed: the next passes over the cells visit
    // every cell again.
    void ForgetCellPasses();

    // --- Structure commands with the formats of new cells.
    void AppendRow(const CellDefaults& defaults);
    void InsertRow(const CellDefaults& defaults);
    void AppendColumn(const CellDefaults& defaults);
    void InsertColumn(const CellDefaults& defaults);
    void RemoveRow();
    void RemoveColumn();
    // Every column as wide as the others, the table keeping its width.
    void EqualizeColumns();

    // --- Column widths. A column's width holds its cells' insets; cell widths are document
    // units, pixel widths come from the owner layout's scale.
    int GetColumnWidth(int column) const;
    int GetColumnPixelWidth(int unused, int column) const;
    int GetPixelWidth(DeviceContext* dc) const;
    // A column edge dragged to a fixed pixel width (10 at least); 1 when it changed.
    int SetColumnWidth(int column, int pixels);
    // A column as it was before a drag: its fixed width (0 for none) and its cells' width.
    void RestoreColumnWidth(int column, int pixels, int cellWidth);

    // The rectangle of cells with the caret cell and the anchor cell as corners.
    struct CellBlock {
        int firstColumn = 0;
        int lastColumn = 0;
        int firstRow = 0;
        int lastRow = 0;
        int Columns() const { return lastColumn - firstColumn + 1; }
        int Rows() const { return lastRow - firstRow + 1; }
    };
    CellBlock GetCellBlock() const;
    bool IsWholeTableSelected() const;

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
    int GetObjectCount() override;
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

protected:
    // A cell layout made the way every cell is.
    std::unique_ptr<Layout> MakeCell() const;
    // A cell for a structure command: reset to its formats, of the width, with the page metrics
    // and the table's alignment.
    std::unique_ptr<Layout> MakeCommandCell(const CellDefaults& defaults, int width) const;
    // A layout without a parent, for removed content.
    std::unique_ptr<Layout> MakeDetachedLayout() const;
    // The record after its tag: grid colour and size (bounded by what remains), then the cells,
    // column widths, alignment and fit flag.
    RecordFault ReadGrid(RecordReader& reader, int* columns, int* rows);
    RecordFault ReadCells(RecordReader& reader, const std::u16string& pictureFolder,
                          int* headerFlag, int version, PageSetup* pageBlock);
    void DeleteCells();
    Layout* CaretCell() const;
    int LastCell() const;
    // After the caret changed cells: remembered for the caret display, and the selection
    // collapses unless extending.
    void CellsMoved(int extend);
    // Collapses the selections of the cells that may hold one.
    void CollapseCellSelections();
    // An edit changed the caret cell's content and nothing else of the table.
    void CellEdited();
    // Lays out the edited rows where they stand; false when one of them changed its height.
    bool RelayOutEditedRows(DeviceContext* dc);
    // The first row from which on the rows end below y (window coordinates, the rows moved by dy).
    int FirstRowEndingBelow(int y, int dy, int from) const;
    // Calls op(cell, index) for every cell of the cell block, row by row.
    template <class Op>
    void ForEachCellOfBlock(Op op) {
        const CellBlock block = GetCellBlock();
        for (int row = block.firstRow; row <= block.lastRow; ++row) {
            for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
                op(*GetCell(column, row), row * columns_ + column);
            }
        }
    }
    void InsertRowAt(int row, const CellDefaults& defaults);

    // --- Layout and drawing helpers.
    int UnitsToPixels(int units) const;
    int PixelsToUnits(int pixels) const;
    int CellPixelInsets() const;
    void ComputePixelInsets();
    int RowBottomOf(int rowTop, int tallest) const;
    int TallestCellOfRow(int row) const;
    int RowTop(int row) const;
    // A cell read for its place or size: not handed out, so that the reads of every paint (the
    // table's width, the search for the rows in view) leave the collapse and the settle pass to
    // the cells that may have changed.
    const Layout& CellGeometry(int column, int row) const {
        return *cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                       static_cast<size_t>(column)];
    }
    TablePageFrame MakePageFrame(int top) const;
    // Lays out every cell, moving rows that would pass a page end to the next page.
    void LayoutCells(DeviceContext* dc, int* x, int* y);
    // Moves the cells of a laid-out table to rows starting at y.
    void PlaceCells(DeviceContext* dc, int x, int y);
    template <class Relayout>
    void RelayoutRows(int* x, int* y, Relayout relayout);
    // Fixed column widths from the widest formulas and contents, once per table.
    bool AutoFit();
    // Per column the wider of its widest formula and its cell width; false when a formula
    // does not fit its column.
    bool ColumnContentWidths(std::vector<int>* widths) const;
    void FitColumnsToContent();
    int CellSelectionPart(int column, int row, int selectionPart) const;
    void InsertColumnAt(int column, const CellDefaults& defaults);

    int rightToLeft_ = 0;
    int switchKeyboardForFormulas_ = 0;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<std::unique_ptr<Layout>> cells_;
    // Per column a fixed width in pixels including the insets, or 0.
    std::vector<int> columnWidths_;
    // Per row the height found by the last full layout.
    std::vector<int> rowHeights_;
    int cellInsetAPixels_ = 0;
    int cellInsetBPixels_ = 0;
    int pageHeight_ = 0;
    int pendingHitX_ = 0;
    int pendingHitY_ = 0;
    int pendingHitExtend_ = 0;
    int hitPending_ = 0;
    int caretMoved_ = 0;
    COLORREF gridColor_ = kDefaultGridColor;
    int alignment_ = 1;
    int autoFitDone_ = 0;
    int stepIndex_ = 0;
    FormulaNotation notation_;
    // Table commands running inside a cell, and the cells removed meanwhile: they may still be on
    // the call stack, so they are freed when the outermost command returns.
    int commandDepth_ = 0;
    std::vector<std::unique_ptr<Layout>> retiredCells_;
    // The cells that may hold a selection (drained by a collapse) or whose objects' selection may
    // be unsettled (drained by the paint's pass): those handed out since, so that a table filled
    // cell by cell does not collapse every cell at every step, and a key in a long table does not
    // settle every cell. Every change of the grid includes all.
    mutable BlockReaches cellReaches_;

    // What the passes a paint makes over the cells found the last time, so that a paint that
    // finds the table unchanged does not visit its cells. Every change of the cells, of their
    // content or of their widths drops it (ForgetCellPasses).
    // RecalcAllWithObjects: every cell measured, and how far the last pass moved x and y.
    bool cellsMeasured_ = false;
    int measuredAdvanceX_ = 0;
    int measuredAdvanceY_ = 0;
    // AutoFitTable: every table inside the cells fitted.
    bool cellsFitted_ = false;
    // ResetCaretCache: the rows drawn since the cells' caret caches were reset.
    BlockReach drawnRows_;
    // Recalc of a laid-out table: the rows whose caret cell an edit changed since the last pass.
    // They are laid out alone while their heights stay; a row that grows or shrinks moves the
    // rows below it, and the whole table is laid out again.
    BlockReach editedRows_;
    // Recalc of a laid-out table: the origin, top of the flow and insets the cells were last
    // placed for.
    struct CellPlacement {
        bool valid = false;
        int x = 0;
        int y = 0;
        int top = 0;
        int insetA = 0;
        int insetB = 0;
    };
    CellPlacement placed_;
};

}  // namespace Editor
