#pragma once

#include <memory>
#include <string>

#include "document/flow/ExtObject.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/interface/MEObjectParameter.h"
#include "formula/row/MESequence.h"
#include "platform/WinTypes.h"

namespace Editor {

class ExtObjectFactory;
struct CellDefaults;

// A formula standing in a paragraph like one large character (object type 1). It owns the
// formula's root row, the pair of fonts the formula is measured and drawn with, its colour and
// its own copy of the notation. It measures the tree for the paragraph and folds a formula wider
// than the line into further lines of equal width below the first, draws it clipped to its box,
// hands caret moves, keys and element insertions down to the tree, writes and reads its record,
// copies itself, and renders itself to a picture file for the HTML and LaTeX writers.
//
// Folding: each line shows W = wrap width - 2 x wrap indent pixels of the root row, which is
// placed 2 x wrap indent to the right of the object's x; line i shows the root shifted i x W to
// the left and i line heights lower. GetWidth is min(width, wrap width), GetHeight the line
// height (ascent + descent) times the number of lines.
//
// The creator gives fonts and colour (SetFonts, SetColor), or the record does, before the first
// measure.
class FormulaObject : public ExtObject {
public:
    // The wrap indent before the first measure.
    static constexpr int kInitialWrapIndent = 5;

    // An empty formula with an empty font set and a copy of the notation (null: the default
    // notation).
    explicit FormulaObject(const FormulaNotation* notation);
    ~FormulaObject() override;

    // --- The object interface.
    int GetType() const override;
    int IsScribed() const override;
    int IsEditable() const override;
    int IsResizable() const override;
    // The root row has a selection; with deep, also the element at its caret.
    int HasSelection(int deep) const override;
    // Without extend the object's selected flag is cleared first; 1 when the caret left the
    // formula on that side.
    int MoveLeft(int extend) override;
    int MoveRight(int extend) override;
    int MoveUp(int extend) override;
    int MoveDown(int extend) override;
    int MoveHome(int extend) override;
    int MoveEnd(int extend) override;
    void CaretToStart() override;
    void CaretToEnd() override;
    // The character goes to the tree with the style and notation; level and op are not used.
    void TypeChar(char16_t code, int level, int style, const FormulaNotation* notation,
                  EditorOperation* op) override;
    void NewLine(int* handled) override;
    // 1 when the formula is empty (the paragraph then removes it); otherwise the tree deletes
    // and the answer is 0.
    int Backspace() override;
    int Delete() override;
    // Measures and folds into availableWidth (-1: one line); with maxHeight >= 0 the ascent and
    // descent shrink so that the height stays below it, and the drawing is clipped to that box.
    void Recalc(DeviceContext* dc, int availableWidth, int maxHeight) override;
    // Draws every line with the top-left corner at (x, y), clipped to the object's box; the
    // clip region is removed afterwards. drawValueA and drawValueB are not used.
    void Draw(DeviceContext* dc, int x, int y, int active, int drawValueA, int drawValueB) override;
    int GetWidth() const override;
    int GetHeight() const override;
    int GetWrapIndent() const override;
    int GetHitInsetY() const override;
    int GetHitMarginY() const override;
    void GetCaretRect(int* x, int* y, int* height) override;
    // The caret's offset from the object's corner, on the folded line the caret falls on.
    void GetCaretOffset(DeviceContext* dc, int* dx, int* dy, int* height, int flag) override;
    // Places the caret at a point of the folded formula. Without extend the selected flag is
    // cleared first.
    void HitTest(DeviceContext* dc, int x, int y, int extend, int complexScriptKeyboard) override;
    // The record: the base part, two constants, the font set, the colour, the root row's record
    // and, with metrics, the wrap width.
    int Save(RecordWriter& writer, int version, int withMetrics) const override;
    // Fails (answers 0) on a short or bad record: a font set without two fonts, a row that does
    // not open with 'S' or does not load, a wrap width out of range. A failed formula is left
    // empty.
    int Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
             int withMetrics) override;
    // A deep copy with this object's notation, fonts and colour; owner is not used.
    std::unique_ptr<ExtObject> Clone(Layout* owner) const override;
    // Draws the formula as last measured into a bitmap of its size and writes it through the
    // registered picture writer. 0 when the bitmap cannot be made (nothing measured, too large),
    // when no writer is registered or when writing fails. scale is not used.
    int RenderToPicture(const std::u16string& path, int x, int y, int format,
                        double scale) override;
    // Selects the object and the whole root row.
    void SelectAll() override;
    void Deselect() override;
    int IsAllSelected() const override;
    int IsEmpty() const override;
    // A formula is not resized by dragging.
    void ResizeTo(DeviceContext* dc, int x, int y) override;

    // --- What paragraphs, captions, plots, find and the converters ask of a formula.
    // The formula's root row, owned by the object for its whole life.
    MESequence* GetRootRow() { return &Root(); }
    const MESequence* GetRootRow() const { return &Root(); }
    // Entry 0 is the font of everything but Latin letters, entry 1 that of the Latin letters.
    void SetFonts(const LOGFONTW& first, const LOGFONTW& second);
    // Copy entry 0 or 1 into *out; *out is left as it was while the formula has no fonts.
    void GetFont(LOGFONTW* out) const;
    void GetSecondFont(LOGFONTW* out) const;
    const FormulaFontSet& GetFontSet() const { return fontSet_; }
    // Both fonts take lfHeight h, everything else unchanged (labels of plots and axes).
    void SetFontHeight(int h);
    // The colour of the object and of every element of the tree.
    void SetColor(COLORREF color);
    void GetColor(COLORREF* out) const;
    // With a notation, the object keeps a copy of the whole block; then the tree takes the
    // division sign of the object's notation, also when none was given.
    void SetNotation(const FormulaNotation* notation);
    const FormulaNotation& GetNotation() const { return notation_; }
    // Builds the element the request names at the caret, taking in the selection.
    void InsertMEObject(MEObjectParameter request);
    // Inserts the elements of the source's root row at the caret; the source is left empty.
    // The second argument is not used.
    void InsertElement(FormulaObject* source, int unused);
    // The root's children become clones of the row's children.
    void PasteSequence(const MESequence* row);
    // Gives target a copy of this formula's selection: target takes this object's selected
    // flag, fonts and colour, and, when something is selected, clones of the selected elements
    // as its whole row.
    void CopySelectionFrom(FormulaObject* target);
    // In every row the caret goes to the lower (Start) or upper (End) end of its selection.
    void CaretToSelectionStart();
    void CaretToSelectionEnd();
    // The structural hash of the tree.
    int ComputeHash() const;
    // Table command 0 to 8 (append, insert, remove columns and rows; align left, centre,
    // right) for the grid at the caret, aimed at the column and row of the defaults (-1: the
    // caret's); the fonts in the defaults are not used. Nonzero when it was carried out.
    int TableCommand(int code, CellDefaults defaults);
    int CanAppendColumn() const;
    int CanAppendRow() const;
    int CanInsertColumn() const;
    int CanInsertRow() const;
    int CanRemoveColumn() const;
    int CanRemoveRow() const;
    int IsTableCommandAvailable(int code) const;
    // Searches for the pattern: 1 when the whole formula equals it (tested always without
    // fromCaret, with fromCaret only while the caret stands at the start going forward or at the
    // end going backward), 0 when a hit inside was found (and selected with select), -1 when
    // there is none.
    int FindNext(const FormulaObject* pattern, int forward, int matchCase, int select,
                 int fromCaret);
    // The first element of the type in the tree, depth first; null when there is none.
    MEObject* FindFirstOfType(int type);
    // The innermost element of the type on the caret path; null when there is none.
    MEObject* GetActiveOfType(int type);
    // 1 when both trees are structurally equal.
    int IsEqualTo(const FormulaObject* other) const;
    // 1 when the tree matches the pattern as find compares.
    int Matches(const FormulaObject* pattern, int matchCase) const;
    // For a formula that is a single marker symbol (style 11 or 12): 1, with *isStyle11 and
    // *codeIsOne set; otherwise 0 and nothing is written.
    int GetSingleSymbolStyle(int* isStyle11, int* codeIsOne) const;

    // --- The fold as last measured, read or copied.
    int GetExtraLines() const { return extraLines_; }
    int GetWrapWidth() const { return wrapWidth_; }

private:
    using Move = bool (MESequence::*)(bool select);

    // A caret move of the root row; a move that does not extend unselects the object first.
    int MoveInRoot(Move move, int extend);
    // Function names typed into the row become their elements.
    void SettleNames();
    // The pixels of the root row one folded line shows.
    int LineWidth() const;
    int LineHeight() const { return ascent_ + descent_; }
    // The indent that follows from font 0.
    int IndentFromFont() const;
    // Takes the root row's size: extent, and the further lines it needs in lines lineWidth wide.
    void TakeRootSize(int lineWidth, int extraWidth);
    // Puts the root row on folded line i of the object drawn at (x, y).
    void PlaceRootOnLine(int x, int y, int line);

    FormulaFontSet fontSet_;
    COLORREF color_ = 0;
    int extraLines_ = 0;
    int wrapWidth_ = 0;
    int wrapIndent_ = kInitialWrapIndent;
    // Every change goes through Root(), so that a formula known to hold no selection is not
    // walked again by Deselect, nor one known to rest with its carets at its start by
    // CaretToStart: collapsing a selection and the paint's selection pass visit every formula
    // of a paragraph block.
    MESequence& Root() {
        selectionCleared_ = false;
        restingAtStart_ = false;
        return rootStorage_;
    }
    const MESequence& Root() const { return rootStorage_; }

    MESequence rootStorage_{nullptr};
    bool selectionCleared_ = false;
    bool restingAtStart_ = false;
    FormulaNotation notation_;
};

// Joins the formula to the factory as type 1, made with the context's notation.
void RegisterFormulaObject(ExtObjectFactory& factory);

}  // namespace Editor
