#pragma once

#include <memory>
#include <vector>

#include "formula/interface/MEObjectParameter.h"
#include "platform/WinTypes.h"

class DeviceContext;
class FormulaFontSet;
struct FormulaNotation;
class MEObject;
class MESequence;
class RecordReader;
class RecordWriter;
class SelectionMarks;

// Elements in transit between operations (copy, paste); the list owns them until a row takes
// them.
using ElementList = std::vector<std::unique_ptr<MEObject>>;

// A formula element: a row (MESequence), a leaf (MESymbol) or a compound element whose parts are
// rows. Requests enter at the root row and travel down the caret path; a leaf hands every
// editing request back to its parent row's matching ...Here operation.
//
// The virtual operations are declared in a fixed order that is part of the interface. Those
// without a body here are answered by every class itself.
class MEObject {
public:
    // Largest magnitude of a stored coordinate or size; a layout record with a larger one is
    // corrupt, and the bound keeps sums of positions and sizes within int.
    static constexpr int kMaxCoordinate = 1 << 28;

    explicit MEObject(MEObject* parent);
    // Takes the geometry, caret and colour through the other element's getters.
    MEObject(const MEObject& other, MEObject* parent);
    MEObject(const MEObject&) = delete;
    MEObject& operator=(const MEObject&) = delete;

    // --- Identity and geometry.
    virtual ~MEObject();
    virtual int GetType() const = 0;
    // True for the named-function elements (logarithms, trigonometric functions).
    virtual bool IsFunctionName() const;
    virtual MEObject* GetParent() const;
    virtual int GetX() const;
    virtual int GetY() const;
    virtual int GetWidth() const;
    virtual int GetAscent() const;
    virtual int GetDescent() const;
    virtual int GetHeight() const;
    // Containers grow a part's extent to align it; answers d.
    virtual int AddAscent(int d);
    virtual int AddDescent(int d);
    virtual void SetCaret(int caret);
    virtual int GetCaret() const;
    virtual int GetHitWidth() const;

    // --- Caret movement. select extends the selection; the answer is true only when the caret
    // left the whole formula, so that its owner moves on.
    virtual bool MoveLeft(bool select);
    virtual bool MoveRight(bool select);
    virtual bool MoveUp(bool select);
    virtual bool MoveDown(bool select);
    virtual bool MoveHome(bool select);
    virtual bool MoveEnd(bool select);
    // Called by a child whose own move ran out on that side.
    virtual bool ChildExitLeft(bool select);
    virtual bool ChildExitRight(bool select);
    virtual bool ChildExitUp(bool select);
    virtual bool ChildExitDown(bool select);
    virtual bool ChildExitHome(bool select);
    virtual bool ChildExitEnd(bool select);
    virtual void CaretToStart() = 0;
    virtual void CaretToEnd() = 0;

    // --- Editing. The ...Here operations are answered by the row that holds the caret.
    //
    // The operations that add elements (typing, insertion, paste) answer whether the formula took
    // them. A row refuses what would pass a limit of ElementLimits.h (more children than a row
    // may hold, a row holding elements nested too deep), so that every formula saves and loads
    // again; a refused call answers false (TypeChar 0) and changes nothing. They answer false
    // too where no element takes the request.
    virtual void ApplyDivisionSign(const FormulaNotation* notation) = 0;
    // 1 when the key was taken, 0 when not.
    virtual int TypeChar(char16_t ch, int style, const FormulaNotation* notation);
    virtual int NewLine(int& handled);
    virtual void Backspace();
    virtual void Delete();
    virtual bool InsertCharHere(char16_t ch, int style);
    virtual int NewLineHere(int& handled);
    // True when the call removed the row that made it (a stacked-row container merged that row
    // into its neighbour); the row must then not touch itself any more.
    virtual bool BackspaceHere();
    virtual bool DeleteHere();
    // A ready element; whoever takes it owns it (a row handed in gives up its children). One
    // that is refused is dropped.
    virtual bool InsertObject(std::unique_ptr<MEObject> element) = 0;
    virtual bool InsertObjectHere(std::unique_ptr<MEObject> element) = 0;
    // A new row without a parent holding clones of the selection, or nothing.
    virtual int CopySelection(std::unique_ptr<MESequence>& out) = 0;
    // False also when the type code makes nothing (the selection is dropped all the same).
    virtual bool Insert(MEObjectParameter request) = 0;
    virtual bool InsertHere(MEObjectParameter request) = 0;
    // Appends clones of the selected elements.
    virtual void CopySelectionTo(ElementList& list);
    virtual bool Paste(ElementList& list);
    // Takes every element of the list, which is left empty; refused, the list keeps them.
    virtual bool PasteHere(ElementList& list);

    // --- Selection: each row keeps an anchor beside its caret.
    virtual bool HasSelection() const = 0;
    virtual void ResetSelection() = 0;
    virtual void ClearSelection() = 0;
    virtual void CaretToSelectionStart() = 0;
    virtual void CaretToSelectionEnd() = 0;
    virtual void RecognizeFunctionNames(const FormulaNotation* notation) = 0;
    virtual void UnwrapSoleBrackets() = 0;

    // --- Layout and drawing, in device pixels.
    // Sets width, ascent, descent and hitWidth of the subtree with the fonts of this level.
    virtual void Measure(DeviceContext& dc, FormulaFontSet& fonts, const FormulaNotation* notation);
    // Stores the top-left corner and places the parts.
    virtual void SetPosition(int x, int y);
    // active: the caret path runs through this element and nothing is selected above it.
    virtual void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection);
    // A row pulls a caret beyond its end back first.
    virtual void GetCaretRect(int& x, int& y, int& height);
    // Places the caret at the point; extend moves only the caret, keeping the anchor.
    virtual int HitTest(int x, int y, bool extend) = 0;
    virtual void SetColor(COLORREF color) = 0;
    virtual COLORREF GetColor() const;

    // --- Copy, records, comparison.
    // A deep copy with the same parent; null when the class cannot be copied.
    virtual std::unique_ptr<MEObject> Clone() const;
    virtual void SetParent(MEObject* parent);
    // The element record; false when writing or reading failed.
    virtual bool Save(RecordWriter& writer, int version, bool layout) const = 0;
    // Reads the record after its tag byte.
    virtual bool Load(RecordReader& reader, int version, bool layout) = 0;
    virtual int ComputeHash() const = 0;
    // Table commands 0 to 5; an index of -1 means the caret's column or row.
    virtual bool AppendColumn() = 0;
    virtual bool AppendRow() = 0;
    virtual bool InsertColumn(int index) = 0;
    virtual bool InsertRow(int index) = 0;
    virtual bool RemoveColumn(int index) = 0;
    virtual bool RemoveRow(int index) = 0;
    // Commands 0 to 5 as above; 6, 7 and 8 align left, centre and right.
    virtual void TableCommand(int command, int column, int row) = 0;
    virtual bool CanAppendColumn() const = 0;
    virtual bool CanAppendRow() const = 0;
    virtual bool CanInsertColumn() const = 0;
    virtual bool CanInsertRow() const = 0;
    virtual bool CanRemoveColumn() const = 0;
    virtual bool CanRemoveRow() const = 0;
    virtual bool IsTableCommandAvailable(int command) const = 0;
    virtual MEObject* FindNext(const MEObject& pattern, bool forward, bool matchCase, bool select,
                               bool fromCaret) = 0;
    // Depth-first search of the subtree.
    virtual MEObject* FindFirstOfType(int type) = 0;
    // The innermost element of the type on the caret path.
    virtual MEObject* GetActiveOfType(int type) = 0;
    virtual bool IsEqual(const MEObject& other) const = 0;
    // Decided by other.IsEqual(*this), not the other way round.
    virtual bool IsDifferent(const MEObject& other) const;
    // Geometry, caret and colour through the other element's getters.
    virtual void CopyBaseFrom(const MEObject& other);
    // The find comparison.
    virtual bool Matches(const MEObject& pattern, bool matchCase) const = 0;

    // --- What the row and the passes over the tree ask of any element, so that they need no
    // particular class. The base answers as an element that holds nothing.
    // The elements directly inside this one: a row's children, a compound element's parts in
    // storage order; none for a symbol.
    virtual int GetChildCount() const;
    virtual MEObject* GetChild(int i) const;
    // Where the element's own selection begins: a row's anchor; the caret for an element that
    // holds no selection of its own.
    virtual int GetAnchor() const;
    // The scripts an element carries: the exponent row of a power or of a named function's
    // power, the index row of an index, either row of a power with index; null otherwise.
    enum class Script { kExponent, kIndex };
    virtual MESequence* GetScript(Script script) const;
    // The caret where a move right enters the element's exponent at its start, for a power typed
    // after a named function; the caret at the start for any other element.
    virtual void CaretBeforeExponent();
    // The script rows that followed the letters of a name the row recognised, each to be pasted
    // as one element into the element built for the name: a logarithm's base and the exponent.
    // The base drops them.
    virtual void TakeScripts(std::unique_ptr<MEObject> base, std::unique_ptr<MEObject> exponent);

    // The eight base fields x, y, width, ascent, descent, caret, hitWidth and colour as int32,
    // only when layout is set. Reading fails on a coordinate or size beyond kMaxCoordinate and
    // leaves the fields as they were.
    bool SaveBase(RecordWriter& writer, int version, bool layout) const;
    bool LoadBase(RecordReader& reader, int version, bool layout);

    // Whether the element may hold a selection somewhere in it (SelectionMarks.h); an unmarked
    // element holds none.
    bool IsSelectionMarked() const { return selectionMarked_; }

protected:
    using Exit = bool (MEObject::*)(bool);

    // The same exit of the parent (true without one), then the selection cleared unless
    // extending.
    bool AskParent(Exit exit, bool select);
    // The caret to that end of the element; already there, the parent's exit and false, or true
    // without a parent.
    bool CaretTo(int caret, Exit exit, bool select);

    MEObject* parent_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    // Row: child index; leaf: 0 or 1; compound: the active part, 0 before the element.
    int caret_ = 0;
    // How far from x the parent row's hit test counts a point as on this element.
    int hitWidth_ = 0;
    COLORREF color_ = 0;

    // The marks of the children a container holds; null for a leaf.
    virtual SelectionMarks* HeldMarks();
    bool selectionMarked_ = false;

private:
    friend class SelectionMarks;
    // Whether the holder's list of marked children has this element.
    bool markListed_ = false;
    // Where the holder keeps the element among the children it holds; -1 for none.
    int heldSlot_ = -1;
};
