#pragma once

#include <memory>
#include <string>

#include "document/flow/ExtObject.h"
#include "document/flow/LayoutElement.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/interface/MEObjectParameter.h"
#include "platform/WinTypes.h"

namespace Editor {

class ExtObjectFactory;
class Text;

// An object that carries a caption paragraph of its own beside an inner object: the numbered
// formula (a formula with its equation number) and the captioned picture. The caption is a
// complete paragraph block owned by the object; the caption's owner layout is the layout of the
// paragraph that holds the object (borrowed, re-seated whenever the object moves into another
// paragraph). The paragraph treats the object as one large character and hands the caret, the
// keyboard, formats, fragments, table commands and search to it; the object routes them to the
// caption or to the inner object.
//
// The operations below route everything to the caption, as the captioned picture does; the
// numbered formula routes to its formula while the caret stands there.
class ScribedExtObject : public ExtObject {
public:
    // The caption: a block of owner with the notation, keyboard option and default alignment
    // captionAlignment, reset to the four formats. rightToLeft is the holding layout's direction.
    ScribedExtObject(Layout* owner, const FormulaNotation* notation, int rightToLeft,
                     int switchKeyboardForFormulas, int captionAlignment, const LOGFONTW* textFont,
                     COLORREF textColor, const LOGFONTW* formulaFont, COLORREF formulaColor);
    ~ScribedExtObject() override;

    // --- The object interface, shared by both kinds.
    int IsScribed() const override;
    int IsEditable() const override;
    int IsResizable() const override;
    int GetWrapIndent() const override;
    int GetHitInsetY() const override;
    int GetHitMarginY() const override;
    int HasSelection(int deep) const override;
    // Caret moves inside the caption; 1 when the caret leaves the object on that side.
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
    // Keys inside the object never remove it: the answer is always 0.
    int Backspace() override;
    int Delete() override;
    void GetCaretRect(int* x, int* y, int* height) override;
    void GetCaretOffset(DeviceContext* dc, int* dx, int* dy, int* height, int flag) override;
    void HitTest(DeviceContext* dc, int x, int y, int extend, int complexScriptKeyboard) override;
    // The base record, the caption's block record, the inner record (behind a presence byte
    // from version 12 on) and the kind's own bytes. A captioned object whose inner object is
    // missing cannot be written below version 12, where readers expect one: the answer is 0.
    int Save(RecordWriter& writer, int version, int withMetrics) const override;
    int Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
             int withMetrics) override;
    // Nothing is rendered for the converters.
    int RenderToPicture(const std::u16string& path, int x, int y, int format,
                        double scale) override;
    void SelectAll() override;
    void Deselect() override;
    int IsAllSelected() const override;
    int IsEmpty() const override;
    void ResizeTo(DeviceContext* dc, int x, int y) override;
    // The caption and the captions of the objects inside it move to the layout.
    void SetOwnerLayout(Layout* owner) override;

    // --- What the captioned kinds add.
    // Base geometry, inner object and caption (with its caret) of the other object.
    virtual void AssignFrom(const ScribedExtObject& other);
    // Base geometry and caption; the inner object stays.
    virtual void AssignCaptionFrom(const ScribedExtObject& other);
    virtual void InsertMEObject(MEObjectParameter request);
    // The formula that the caption inserted, or null.
    virtual ExtObject* InsertFormula();
    virtual ExtObject* GetActiveObject();
    virtual void GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                               int withFormulas);
    virtual void SetCharFormat(const LOGFONTW* font, const COLORREF* color, int mask, int toText,
                               int toFormulas, EditorOperation* op);
    // 0 when pasted text could not be converted into the formula.
    virtual int InsertFragment(FragmentInsertParams params);
    // Copies the object's own selection into the empty block target.
    virtual void CopySelectionTo(Text* target, int noFormulaPart);
    // Nonzero when the command was carried out inside the object.
    virtual int RunTableCommand(int code, CellDefaults defaults, EditorOperation* op);
    virtual void UpdateObjectSelection();
    virtual void SetParagraphFormat(float lineSpacing, int leftOffset, int rightOffset);
    // 1 when the pattern was found (and, with select, selected) inside the object.
    virtual int Find(const Text* pattern, int forward, int matchCase, int select, int fromCaret,
                     const std::string& locale);
    virtual void MoveCaretToSelectionEnd();
    // The caption becomes a copy of source, with its caret and anchor.
    virtual void SetCaption(const Text& source);
    virtual Text* GetCaption() const;
    // The object takes inner (null: none); the one it held is deleted.
    virtual void SetInner(std::unique_ptr<ExtObject> inner);
    virtual ExtObject* GetInner() const;
    virtual void GetCaptionCaret(int* caret, int* anchor) const;

    // --- Queries of the writers, snapshots and layout.
    // Numbered formula: nonzero puts the number on the left; captioned picture: nonzero puts
    // the caption below the picture.
    int GetCaptionSide() const { return captionSide_; }
    // Whether the caret stands in the caption (a numbered formula's may stand in its formula).
    virtual int IsCaretInCaption() const;
    int IsRightToLeft() const { return rightToLeft_; }
    // Lays the caption out whole at (0, 0), with its objects as they are measured.
    void LayOutCaption(DeviceContext* dc, int rtl);
    // How many captions deep the deepest caption inside this object lies (1: none inside its
    // own caption).
    int GetCaptionNesting() const;

protected:
    // The kind's bytes after the inner record, and what a reader makes the inner object of.
    virtual void SaveSide(RecordWriter& writer, int version) const = 0;
    virtual void LoadSide(RecordReader& reader, int version) = 0;
    virtual std::unique_ptr<ExtObject> MakeInnerForLoad(const std::u16string& imagePrefix) = 0;
    // With a record that carries metrics, the sizes follow from the parts without measuring.
    virtual void TakeSizesFromParts() = 0;

    // Where the caption stands in the object, from the object's corner.
    virtual void GetCaptionOrigin(int* x, int* y) const = 0;
    // The caption laid out afresh at (0, 0), for a measure.
    void MeasureCaption(DeviceContext* dc);
    // The caption's base line: its line ascent with one line, half its height otherwise.
    int CaptionAscent() const;
    int CaptionHeight() const;
    // The caption drawn at (x, y) with a fresh draw state.
    void DrawCaption(DeviceContext* dc, int x, int y, int drawValueA, int drawValueB);
    // The caret of the caption relative to the object's corner, and a click at a point of the
    // drawing handed to the caption where it was laid out.
    void CaptionCaretOffset(DeviceContext* dc, int* dx, int* dy, int* height, int flag);
    void HitCaption(DeviceContext* dc, int x, int y, int extend, int complexScriptKeyboard);
    // The caption's default formats, for copies.
    void GetCaptionFormats(LOGFONTW* textFont, COLORREF* textColor, LOGFONTW* formulaFont,
                           COLORREF* formulaColor) const;
    // A caret move answered by the caption: 1 when the caret left the object.
    int LeavesWhenCaptionAnswers(int answer, int extend) const;
    // Whether an up or down move in the caption leaves the object.
    bool LeavesCaptionVertically(bool down, int extend) const;

    std::unique_ptr<ExtObject> inner_;
    std::unique_ptr<Text> caption_;
    int rightToLeft_ = 0;
    int switchKeyboardForFormulas_ = 0;
    FormulaNotation notation_;
    int captionSide_ = 0;
};

// The object as a captioned object, or null.
ScribedExtObject* AsScribed(ExtObject* object);
const ScribedExtObject* AsScribed(const ExtObject* object);

// Joins the numbered formula (type 5) and the captioned picture (type 6) to the factory; a new
// one takes the context's side, which a record then overwrites.
void RegisterScribedObjects(ExtObjectFactory& factory);

}  // namespace Editor
