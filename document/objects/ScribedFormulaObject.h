#pragma once

#include <memory>

#include "document/objects/ScribedExtObject.h"

namespace Editor {

class FormulaObject;

// A displayed formula with its equation number (object type 5). It spans the whole width of its
// layout: the number, which is the caption, stands in a column of a tenth of that width at the
// left or right edge, and the formula in the rest. The caret stands in one of the two parts,
// the left or the right one, and moves between them; keys, formats, fragments, table commands
// and search go to the part that holds it. A new one holds the number "(1.1)" and an empty
// formula with the caret in the formula; numbers are plain text, never counted.
class ScribedFormulaObject : public ScribedExtObject {
public:
    // Column of the formula: 0 left, 1 centre, 2 right.
    static constexpr int kCentred = 1;

    ScribedFormulaObject(Layout* owner, const FormulaNotation* notation, int rightToLeft,
                         int switchKeyboardForFormulas, int numberOnLeft, const LOGFONTW* textFont,
                         COLORREF textColor, const LOGFONTW* formulaFont, COLORREF formulaColor);

    int GetType() const override;
    int HasSelection(int deep) const override;
    // Across the two parts: 1 only when the caret leaves the object from its outer part.
    int MoveLeft(int extend) override;
    int MoveRight(int extend) override;
    int MoveUp(int extend) override;
    int MoveDown(int extend) override;
    int MoveHome(int extend) override;
    int MoveEnd(int extend) override;
    void CaretToStart() override;
    void CaretToEnd() override;
    void TypeChar(char16_t code, int level, int style, const FormulaNotation* notation,
                  EditorOperation* op) override;
    void NewLine(int* handled) override;
    int Backspace() override;
    int Delete() override;
    // As wide as the layout; the formula and the number share one base line.
    void Recalc(DeviceContext* dc, int availableWidth, int maxHeight) override;
    void Draw(DeviceContext* dc, int x, int y, int active, int drawValueA, int drawValueB) override;
    void GetCaretOffset(DeviceContext* dc, int* dx, int* dy, int* height, int flag) override;
    // A point inside the formula's zone goes to the formula, any other to the number.
    void HitTest(DeviceContext* dc, int x, int y, int extend, int complexScriptKeyboard) override;
    // A copy with a centred formula and the caret in its formula.
    std::unique_ptr<ExtObject> Clone(Layout* owner) const override;
    void SelectAll() override;
    void Deselect() override;

    // A numbered formula always holds a formula: anything else (or none) gives an empty one.
    void SetInner(std::unique_ptr<ExtObject> inner) override;
    void InsertMEObject(MEObjectParameter request) override;
    ExtObject* InsertFormula() override;
    ExtObject* GetActiveObject() override;
    void GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                       int withFormulas) override;
    void SetCharFormat(const LOGFONTW* font, const COLORREF* color, int mask, int toText,
                       int toFormulas, EditorOperation* op) override;
    int InsertFragment(FragmentInsertParams params) override;
    void CopySelectionTo(Text* target, int noFormulaPart) override;
    int RunTableCommand(int code, CellDefaults defaults, EditorOperation* op) override;
    void UpdateObjectSelection() override;
    void SetParagraphFormat(float lineSpacing, int leftOffset, int rightOffset) override;
    int Find(const Text* pattern, int forward, int matchCase, int select, int fromCaret,
             const std::string& locale) override;
    void MoveCaretToSelectionEnd() override;

    int GetFormulaAlignment() const { return formulaAlignment_; }
    int IsCaretInNumber() const;
    int IsCaretInCaption() const override;
    void MoveCaretToNumber();
    void MoveCaretToFormula();
    // 0 the left part, 1 the right part.
    int GetCaretPart() const { return caretInRightPart_; }
    FormulaObject* GetFormula() const;

    // Offsets of the parts from the object's corner, for its width as last measured.
    int NumberWidth() const;
    int CaptionOffsetX() const;
    int FormulaOffsetX() const;
    int CaptionOffsetY() const;
    int FormulaOffsetY() const;

protected:
    void SaveSide(RecordWriter& writer, int version) const override;
    void LoadSide(RecordReader& reader, int version) override;
    std::unique_ptr<ExtObject> MakeInnerForLoad(const std::u16string& imagePrefix) override;
    void TakeSizesFromParts() override;
    void GetCaptionOrigin(int* x, int* y) const override;

private:
    // The object's sizes from the formula's and the caption's, for width W.
    void TakeSizes(int width);
    // The width of the caption's owner layout in pixels; the owner-less fallback without one.
    int LayoutWidthInPixels() const;
    // The move of the part that holds the caret when it reaches that part's edge.
    int CrossOrLeave(bool leftward, int extend);
    // Searches the formula part with the pattern's formula; 1 found.
    int FindInFormula(const Text* pattern, int forward, int matchCase, int select, int fromCaret,
                      int part, int startPart);

    int formulaAlignment_ = kCentred;
    int caretInRightPart_ = 0;
    FormulaNotation formulaNotation_;
};

}  // namespace Editor
