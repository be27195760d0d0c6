#pragma once

#include <memory>
#include <string>

#include "platform/WinTypes.h"

class DeviceContext;
class EditorOperation;
class RecordReader;
class RecordWriter;
struct FormulaNotation;

namespace Editor {

class Layout;

// Type codes of embedded objects; the same numbers tag them in paragraph and operation records.
enum ExtObjectType : int {
    kFormulaObject = 1,
    kImageObject = 2,
    kGraphObject = 3,
    kAxisObject = 4,
    kScribedFormulaObject = 5,
    kScribedImageObject = 6,
};
constexpr int kFirstExtObjectType = kFormulaObject;
constexpr int kLastExtObjectType = kScribedImageObject;

// An object that a paragraph carries in its running text, standing on one placeholder symbol
// (code 0) like a large character: formulas, numbered formulas, pictures, captioned pictures,
// plots and number lines. Sizes and positions are pixels of the drawing context; the object
// stands on the line's base line with its ascent above and its descent below.
//
// A paragraph's objects form a chain in text order: each object owns the next one and holds
// the number of positions from its placeholder to the next object's. The paragraph owns the
// chain's head. The virtual operations are declared in a fixed order that is part of the
// interface.
class ExtObject {
public:
    ExtObject();
    ExtObject(const ExtObject&) = delete;
    ExtObject& operator=(const ExtObject&) = delete;

    // Frees the rest of the chain without recursion, however long it is.
    virtual ~ExtObject();
    virtual int GetType() const = 0;
    virtual int IsScribed() const;
    // 1 when the object takes a caret and keystrokes.
    virtual int IsEditable() const;
    virtual int IsResizable() const = 0;
    virtual void SetDistanceToNext(int distance);
    virtual int GetDistanceToNext() const;
    // Links the next object, which this one then owns; answers the one it owned before.
    virtual std::unique_ptr<ExtObject> SetNext(std::unique_ptr<ExtObject> next);
    virtual ExtObject* GetNext() const;
    virtual void SetSelected(int selected);
    virtual int IsSelected() const;
    virtual int HasSelection(int deep) const = 0;

    // Caret moves while the object is active: 1 when the caret leaves the object on that side,
    // 0 when it moved inside. Without extend the object first clears its selected flag.
    virtual int MoveLeft(int extend) = 0;
    virtual int MoveRight(int extend) = 0;
    virtual int MoveUp(int extend) = 0;
    virtual int MoveDown(int extend) = 0;
    virtual int MoveHome(int extend) = 0;
    virtual int MoveEnd(int extend) = 0;
    virtual void CaretToStart() = 0;
    virtual void CaretToEnd() = 0;
    virtual void TypeChar(char16_t code, int level, int style, const FormulaNotation* notation,
                          EditorOperation* op) = 0;
    // *handled is set to 0 when the object does not take Enter.
    virtual void NewLine(int* handled) = 0;
    // 1: remove the whole object; 0: the key was handled inside.
    virtual int Backspace() = 0;
    virtual int Delete() = 0;

    // Measures for the context; -1 means no limit.
    virtual void Recalc(DeviceContext* dc, int availableWidth, int maxHeight) = 0;
    // Draws with the top-left corner at (x, y) and keeps that corner.
    virtual void Draw(DeviceContext* dc, int x, int y, int active, int drawValueA,
                      int drawValueB) = 0;
    virtual int GetWidth() const;
    virtual int GetAscent() const;
    virtual int GetDescent() const;
    virtual int GetHeight() const;
    virtual void AddAscent(int d);
    virtual void AddDescent(int d);
    virtual int GetX() const;
    virtual int GetY() const;
    virtual int GetWrapIndent() const;
    virtual int GetHitInsetY() const;
    virtual int GetHitMarginY() const;
    virtual void GetCaretRect(int* x, int* y, int* height) = 0;
    virtual void GetCaretOffset(DeviceContext* dc, int* dx, int* dy, int* height, int flag) = 0;
    virtual void GetRectAt(int x, int y, RECT* out) const;
    virtual void GetRect(RECT* out) const;
    // The rectangle at (x, y) grown above and below by the hit margin less the hit inset.
    virtual void GetHitRectAt(DeviceContext* dc, int x, int y, RECT* out) const;
    virtual void HitTest(DeviceContext* dc, int x, int y, int extend,
                         int complexScriptKeyboard) = 0;

    // The record; every concrete record begins with the base part written here (the distance to
    // the next object as u32). withMetrics: the record carries the laid-out sizes too.
    virtual int Save(RecordWriter& writer, int version, int withMetrics) const;
    // imagePrefix: where a reader unpacks picture files. A short read fails.
    virtual int Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                     int withMetrics);
    // Distance, selected flag and geometry of the other object; never its link.
    virtual void CopyBaseFrom(const ExtObject& other);
    // A deep copy, linked into no chain; owner is the layout that will hold a caption (null:
    // the copied object's).
    virtual std::unique_ptr<ExtObject> Clone(Layout* owner) const = 0;
    // Draws the object into a bitmap written as a picture file; 0 when it could not be made or
    // written.
    virtual int RenderToPicture(const std::u16string& path, int x, int y, int format,
                                double scale) = 0;
    virtual void SelectAll() = 0;
    virtual void Deselect() = 0;
    virtual int IsAllSelected() const = 0;
    virtual int IsEmpty() const = 0;
    virtual void SetResizeMode(int mode);
    virtual void ResizeTo(DeviceContext* dc, int x, int y) = 0;

    // --- Beyond the object interface.
    // The copy an operation record keeps before the object changes (a captioned picture keeps
    // its caption, caret and sizes, not its picture).
    virtual std::unique_ptr<ExtObject> CloneForUndo() const;
    // The layout an object's caption belongs to; re-seated whenever the object moves into
    // another paragraph (insertion, paste, undo, copy).
    virtual void SetOwnerLayout(Layout* owner);

    int GetResizeMode() const { return resizeMode_; }
    // Detaches the rest of the chain from this object.
    std::unique_ptr<ExtObject> TakeNext();

protected:
    int distanceToNext_ = 0;
    std::unique_ptr<ExtObject> next_;
    int selected_ = 0;
    int width_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    int x_ = 0;
    int y_ = 0;
    // 0 none, 1 corner, 2 horizontal, 3 vertical.
    int resizeMode_ = 0;
};

// The object classes that take no caret and no keystrokes (pictures, plots, number lines)
// answer the object interface alike, so that a paragraph can treat every object the same way.
class InertExtObject : public ExtObject {
public:
    int HasSelection(int deep) const override;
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
    void GetCaretRect(int* x, int* y, int* height) override;
    void GetCaretOffset(DeviceContext* dc, int* dx, int* dy, int* height, int flag) override;
    void HitTest(DeviceContext* dc, int x, int y, int extend, int complexScriptKeyboard) override;
    void SelectAll() override;
    void Deselect() override;
    int IsAllSelected() const override;
    int IsEmpty() const override;
};

}  // namespace Editor
