#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formula/frame/CompoundShape.h"
#include "formula/interface/MEObject.h"
#include "formula/interface/SelectionMarks.h"

class MESequence;

// The frame every compound element stands on: a template whose slots (its parts) are formula
// rows that the user fills and edits like any other row. The frame owns the parts for the
// element's whole life and does everything that does not depend on the class: routing requests
// along the caret path into the active part or back to the parent row, the child exits and the
// Here requests as the class's CompoundShape states them, the operations that act on every
// part, selection, equality, hash, search, copying and the record framing.
//
// A class adds what is its own: its shape, its fields, how it measures, places, draws and
// hit-tests its parts, its class fields in the record, and Clone. Where a class departs from
// its shape in a way data cannot say, it overrides the operation and calls the frame's.
//
// The caret field is the active part: 0 before the element, k inside part k of the caret
// order (CompoundShape::caretOrder).
class MECompound : public MEObject {
public:
    // Scripts, degrees and the room a square root keeps for a degree are this size of the
    // formula's fonts.
    static constexpr double kScriptScale = 0.72;

    ~MECompound() override;

    // The parts by storage order, for the converters and the caret snapshots; null when the
    // element holds fewer.
    MEObject* FirstPart() const { return StoredPart(0); }
    MEObject* SecondPart() const { return StoredPart(1); }
    MEObject* ThirdPart() const { return StoredPart(2); }
    // Every part the element holds, walked or not: the part held at a storage index, null beyond
    // the parts.
    MEObject* StoredPart(int storageIndex) const;
    int StoredPartCount() const { return static_cast<int>(parts_.size()); }

    const Compound::CompoundShape& Shape() const { return *shape_; }
    // How many parts the caret walks through.
    int GetPartCount() const;
    // Part k of the caret's walk (1 to GetPartCount); null for any other k.
    MEObject* GetPart(int k) const;
    // The caret number of the part held at a storage index; 0 when the caret does not walk it.
    int GetPartNumber(int storageIndex) const;

    bool MoveLeft(bool select) override;
    bool MoveRight(bool select) override;
    bool MoveUp(bool select) override;
    bool MoveDown(bool select) override;
    bool MoveHome(bool select) override;
    bool MoveEnd(bool select) override;
    bool ChildExitLeft(bool select) override;
    bool ChildExitRight(bool select) override;
    bool ChildExitUp(bool select) override;
    bool ChildExitDown(bool select) override;
    bool ChildExitHome(bool select) override;
    bool ChildExitEnd(bool select) override;
    void CaretToStart() override;
    void CaretToEnd() override;

    void ApplyDivisionSign(const FormulaNotation* notation) override;
    int TypeChar(char16_t ch, int style, const FormulaNotation* notation) override;
    int NewLine(int& handled) override;
    void Backspace() override;
    void Delete() override;
    bool InsertCharHere(char16_t ch, int style) override;
    int NewLineHere(int& handled) override;
    bool BackspaceHere() override;
    bool DeleteHere() override;
    bool InsertObject(std::unique_ptr<MEObject> element) override;
    bool InsertObjectHere(std::unique_ptr<MEObject> element) override;
    int CopySelection(std::unique_ptr<MESequence>& out) override;
    bool Insert(MEObjectParameter request) override;
    bool InsertHere(MEObjectParameter request) override;
    void CopySelectionTo(ElementList& list) override;
    bool Paste(ElementList& list) override;
    bool PasteHere(ElementList& list) override;

    bool HasSelection() const override;
    void ResetSelection() override;
    void ClearSelection() override;
    void CaretToSelectionStart() override;
    void CaretToSelectionEnd() override;
    void RecognizeFunctionNames(const FormulaNotation* notation) override;
    void UnwrapSoleBrackets() override;

    void GetCaretRect(int& x, int& y, int& height) override;
    void SetColor(COLORREF color) override;

    bool Save(RecordWriter& writer, int version, bool layout) const override;
    bool Load(RecordReader& reader, int version, bool layout) override;
    int ComputeHash() const override;
    bool AppendColumn() override;
    bool AppendRow() override;
    bool InsertColumn(int index) override;
    bool InsertRow(int index) override;
    bool RemoveColumn(int index) override;
    bool RemoveRow(int index) override;
    void TableCommand(int command, int column, int row) override;
    bool CanAppendColumn() const override;
    bool CanAppendRow() const override;
    bool CanInsertColumn() const override;
    bool CanInsertRow() const override;
    bool CanRemoveColumn() const override;
    bool CanRemoveRow() const override;
    bool IsTableCommandAvailable(int command) const override;
    MEObject* FindNext(const MEObject& pattern, bool forward, bool matchCase, bool select,
                       bool fromCaret) override;
    MEObject* FindFirstOfType(int type) override;
    MEObject* GetActiveOfType(int type) override;
    bool IsEqual(const MEObject& other) const override;
    bool Matches(const MEObject& pattern, bool matchCase) const override;
    int GetChildCount() const override;
    MEObject* GetChild(int i) const override;
    // The exponent goes into the part held first, the base into the part held second (a named
    // function holds its power first and a logarithm its base row second), whichever parts the
    // caret takes them for.
    void TakeScripts(std::unique_ptr<MEObject> base, std::unique_ptr<MEObject> exponent) override;

protected:
    // An element of the shape with empty rows as its parts; shape must outlive the element (a
    // class keeps it as a constant).
    MECompound(MEObject* parent, const Compound::CompoundShape& shape);
    // Makes the part held at a storage index, with the element as its parent, for a class whose
    // parts are not all rows; null leaves an empty row there.
    using PartMaker = std::unique_ptr<MEObject> (*)(int storageIndex, MEObject* element);
    MECompound(MEObject* parent, const Compound::CompoundShape& shape, PartMaker makePart);
    // The base fields through the source's getters, and a copy of every part with this element
    // as its parent. The class copies its own fields.
    MECompound(const MECompound& other, MEObject* parent);

    // Parts that come and go at run time (a run of rows): a part inserted before the one held
    // at the index (at the end for the count), made a child of this element; a part put in the
    // place of another, which is handed back; a part taken out; every part taken out at once,
    // or dropped.
    void InsertPart(int storageIndex, std::unique_ptr<MEObject> part);
    std::unique_ptr<MEObject> ReplacePart(int storageIndex, std::unique_ptr<MEObject> part);
    std::unique_ptr<MEObject> TakePart(int storageIndex);
    std::vector<std::unique_ptr<MEObject>> TakeAllParts();
    void RemoveAllParts();
    // The row held at a storage index. Every part the frame makes is a row.
    MESequence& Row(int storageIndex) const;
    // The part the caret is in; null before the element.
    MEObject* ActivePart() const { return GetPart(caret_); }

    // --- What a class may vary beyond its shape.
    // The parts the caret walks, in its order; a class whose parts come and go answers the
    // present ones.
    virtual const Compound::PartList& CaretOrder() const { return shape_->caretOrder; }
    virtual const Compound::PartList& RecordOrder() const { return shape_->recordOrder; }
    virtual const Compound::ExitTable& Exits() const { return shape_->exits; }
    // The class's own fields in the record, between the base fields and the parts.
    virtual bool WriteFields(RecordWriter& writer, int version, bool layout) const;
    virtual bool ReadFields(RecordReader& reader, int version, bool layout);
    // Reads the record of the part held at a storage index: a row record, 'S' first, into the
    // emptied row. A class whose parts are not all rows reads the others itself.
    virtual bool ReadPart(int storageIndex, RecordReader& reader, int version, bool layout);
    // Class fields that equality and the find comparison also require to agree (a kind word);
    // other is of the same type code.
    virtual bool SameFields(const MECompound& other) const;
    // Whether the selection of the element takes in the part: every part, unless a class keeps
    // some of its parts out of use.
    virtual bool IsPartInUse(const MEObject& part) const;

    // --- Helpers for measuring, drawing and hit testing.
    // Sets out to entries 0 and 1 of fonts with their heights scaled by factor (truncated).
    static void BuildReducedFonts(FormulaFontSet& out, const FormulaFontSet& fonts, double factor);
    // Sets width, ascent, descent and hitWidth, each held within the extent a layout may
    // reach, whatever sizes a crafted formula gives.
    void SetExtent(int64_t width, int64_t ascent, int64_t descent, int64_t hitWidth);
    // Places a part with its top-left corner at (x, y), held within that extent.
    static void Place(MEObject& part, int64_t x, int64_t y);
    // Measures a part with a font set of the element's own, selected into dc for the time and
    // the previous font restored after.
    static void MeasureWith(MEObject& part, DeviceContext& dc, FormulaFontSet& fonts,
                            const FormulaNotation* notation);
    // Draws part k with the fonts; it is told active as the shape says.
    void DrawPart(int k, DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection);
    // Draws part k with a font set of the element's own, selected for the time.
    void DrawPartWith(int k, DeviceContext& dc, FormulaFontSet& fonts, bool active,
                      bool hideSelection);
    // Hands a point to part k. A drag extends only within the part it started in (or from
    // before the element); a hit makes k the active part. Answers the part's answer.
    int HitPart(int k, int x, int y, bool extend);
    // The same with the point first moved into part k's box: x held between its left and right
    // edges, then y between its top and bottom.
    int HitPartInside(int k, int x, int y, bool extend);
    // A point left of halfway between the element's edge and part k's puts the caret before
    // the element (answer 1); any other point goes to part k, moved right into it.
    int HitBeforeOrPart(int k, int x, int y, bool extend);
    // A point in the element's right margin: the caret goes to the end of part k and leaves
    // the element on its right (or extends the selection past it). Answers 1.
    int HitPastEnd(int k, bool extend);

private:
    // The parts in the order of the record: the i-th one's storage index.
    int RecordPartCount() const;
    int RecordPartAt(int i) const;
    bool TakeExit(Compound::ExitKind kind, bool select);
    bool ParentExit(Compound::ExitKind kind, bool select);
    // Whether a Here request goes on to the parent at this caret.
    bool HandsOn(Compound::Here request) const;
    template <class Op>
    void ForEachPart(Op op) const {
        for (const auto& part : parts_) op(*part);
    }
    SelectionMarks* HeldMarks() override { return &marks_; }
    // The answer of the active part; fallback before the element.
    template <class Ask, class Answer>
    Answer AskActive(Ask ask, Answer fallback) const {
        MEObject* part = ActivePart();
        return part ? ask(*part) : fallback;
    }

    const Compound::CompoundShape* shape_;
    // In storage order; made with the element and destroyed with it, so a part is never
    // missing.
    std::vector<std::unique_ptr<MEObject>> parts_;
    // Every part, and which of them are marked.
    SelectionMarks marks_;
};
