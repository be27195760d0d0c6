#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "formula/interface/MEObject.h"
#include "formula/interface/SelectionMarks.h"

// The formula row: an ordered list of child elements with a caret index and a selection anchor.
// Every formula has a root row and every compound element holds its parts as rows. The row is
// the only element that inserts, deletes and reorders elements, so every editing request ends
// in the row that holds the caret.
//
// The selection is the children from min(caret, anchor) up to, not including, max(caret,
// anchor); both stay within 0..count. A child symbol with code 13 breaks the row into lines for
// layout only.
// A function name the row recognises in typed letters (MESequenceRecognition.cpp).
struct RecognizedName;

class MESequence : public MEObject {
public:
    static constexpr uint8_t kRecordTag = 'S';

    // Where a child stands in the row, and the child before it.
    struct ChildPlace {
        int index;
        MEObject* previous;
    };

    explicit MESequence(MEObject* parent);
    // Copies the base fields, the anchor and the placeholder width, and clones every child into
    // the new row.
    MESequence(const MESequence& other, MEObject* parent);
    ~MESequence() override;

    int GetCount() const { return static_cast<int>(children_.size()); }
    MEObject* GetAt(int i) const;
    int GetPlaceholderWidth() const { return placeholderWidth_; }
    int GetAnchor() const override { return anchor_; }
    void SetAnchor(int anchor) { PlaceAnchor(anchor); }
    const std::vector<int>& GetLineAscents() const { return lineAscents_; }
    const std::vector<int>& GetLineDescents() const { return lineDescents_; }
    void SetCaretToStart() { PlaceCaret(0); }
    void SetCaretToEnd() { PlaceCaret(GetCount()); }
    void SetAnchorToStart() { PlaceAnchor(0); }
    void SetAnchorToEnd() { PlaceAnchor(GetCount()); }
    void SelectAllToEnd();
    void SelectAllToStart();
    bool IsAllSelected() const;
    // Without deep: caret != anchor. With deep, also a selection inside the child at the caret.
    bool HasSelectionDeep(bool deep) const;
    // Becomes a copy of the other row: base fields, anchor, placeholder width and clones of its
    // children.
    void CopyFrom(const MESequence& other);
    void RemoveAll();
    // The building blocks below do not ask the limits; the editing operations that use them do.
    // Adds the element at the end as it is (its parent is not changed).
    void Append(std::unique_ptr<MEObject> element);
    void DeleteAt(int i);
    void AppendClonesOf(const MESequence& other);
    // Inserts the element before child i, re-parented to this row; caret and anchor stay.
    // Answers the element.
    MEObject* InsertAt(int i, std::unique_ptr<MEObject> element);

    // May this insertion happen: whether the row may take count more children (symbols), or the
    // elements, in place of `leaving` of its children (a selection they replace), and keep
    // within ElementLimits.h: no more children than a row may hold, and no row that holds
    // elements nested deeper than the cap, this row included. Typing, insertion and paste ask it
    // before they change anything and are refused when it says no.
    bool MayGrowBy(int count) const;
    bool MayTake(std::span<const std::unique_ptr<MEObject>> elements, int leaving = 0) const;
    // Moves the children from index (-1: the caret) to the end into a new row with this row's
    // parent, each sent to its start; caret and anchor here stay within the children left.
    std::unique_ptr<MESequence> SplitAt(int index = -1);
    // The stacked-row containers (systems and lines), which join and split their rows
    // themselves.
    static bool IsStackContainerType(int type);
    static void DeleteElementArray(ElementList& list);

    // The name row of a user function shows a wider empty-slot box; its element marks it.
    void SetWidePlaceholder(bool wide) { widePlaceholder_ = wide; }

    // Whether primes typed at the caret need a new power to stand in.
    bool PrimeNeedsPower() const;
    // Joins a new script with the script of the other kind next to the caret into one
    // element with both; answers it, or null when nothing merges.
    MEObject* MergeScripts(int type, ElementList& cut);
    // The rows of scripts that followed a recognised name, which the new function element
    // takes as its base and its exponent.
    struct ScriptRows {
        std::unique_ptr<MESequence> base;
        std::unique_ptr<MESequence> exponent;
    };
    // Takes the scripts standing at index at, just after the letters of a recognised name of
    // the request type, out of the row: a logarithm's base (an index, or the index of a power
    // with index, whose exponent comes along), then a function's exponent (a power).
    ScriptRows TakeScriptsAfterName(int at, int type);
    // Pastes the taken rows, each as one element, into the base and the exponent of the new
    // function element.
    static void PlaceScripts(MEObject& function, ScriptRows& scripts);
    // How many children from i on a recognised function name takes as its argument.
    int ArgumentLength(int i) const;
    // Whether the row ends with a prime symbol.
    bool EndsWithPrime() const;

    bool NeedsLeadingPlaceholder() const;
    // The child index before which an empty-slot box stands, or -1.
    int GetPlaceholderGapIndex() const;
    // The dotted blue box of an empty slot.
    static void DrawPlaceholder(DeviceContext& dc, int x, int y, int w, int h);
    // (count, null) when the element is not a child.
    ChildPlace FindChild(const MEObject* element) const;
    // The child before the element, null for the first child or an element not in the row;
    // found at once for the child the row is measuring, so that measuring a row of scripts
    // stays linear.
    const MEObject* ChildBefore(const MEObject* element) const;
    // Whether the pattern's children match this row's from i on (forward) or up to i
    // (backward); with select the match becomes the selection.
    bool MatchAt(const MESequence& pattern, bool forward, bool matchCase, bool select, int i);

    int GetType() const override;
    void SetCaret(int caret) override;
    void CopyBaseFrom(const MEObject& other) override;
    bool MoveLeft(bool select) override;
    bool MoveRight(bool select) override;
    bool MoveUp(bool select) override;
    bool MoveDown(bool select) override;
    bool MoveHome(bool select) override;
    bool MoveEnd(bool select) override;
    bool ChildExitLeft(bool select) override;
    bool ChildExitRight(bool select) override;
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

    void Measure(DeviceContext& dc, FormulaFontSet& fonts,
                 const FormulaNotation* notation) override;
    void SetPosition(int x, int y) override;
    void Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active, bool hideSelection) override;
    void GetCaretRect(int& x, int& y, int& height) override;
    int HitTest(int x, int y, bool extend) override;
    void SetColor(COLORREF color) override;

    std::unique_ptr<MEObject> Clone() const override;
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

private:
    // Every change of the caret or the anchor goes through these, so that a row whose caret and
    // anchor differ is marked (SelectionMarks.h) before anything clears the selections.
    void PlaceCaret(int caret) {
        caret_ = caret;
        NoteSelection();
    }
    void PlaceAnchor(int anchor) {
        anchor_ = anchor;
        NoteSelection();
    }
    void NoteSelection() {
        if (caret_ != anchor_) SelectionMarks::Mark(*this);
    }
    SelectionMarks* HeldMarks() override { return &marks_; }

    // The child at the caret, or null at the end.
    MEObject* AtCaret() const;
    // The answer of the child at the caret; false at the end.
    template <class Ask>
    bool AskAtCaret(Ask ask) const {
        MEObject* child = AtCaret();
        return child && ask(*child);
    }
    int SelectionStart() const;
    int SelectionEnd() const;
    // Moves the caret back over one child.
    void StepBack(bool select);
    // Takes every element of the list into the row at the caret, the caret moving past each.
    void TakeAtCaret(ElementList& list);
    // Carries out a key after its mapping: into the child at the caret, or a new symbol here.
    bool CarryOutChar(char16_t ch, int style);
    // n primes: after a prime they lengthen it, after anything else they go into the exponent
    // of a new power (or of the function name before the caret).
    bool InsertPrimes(int n);
    // The children a selection takes, or none.
    std::span<const std::unique_ptr<MEObject>> Selected() const;
    // The exponent row of the function name before child i, when there is one.
    const MESequence* FunctionExponentBefore(int i) const;
    // Whether the element of the request, taking in the selection, keeps within the limits. A
    // type code that makes nothing is not refused: the selection goes as with any other.
    bool MayBuild(const MEObjectParameter& request) const;

    // Recognition of the letter runs from child s on; builds the names from the last to the
    // first, so that each name sees the rest of the row already recognised.
    void RecognizeFrom(int s, const FormulaNotation* notation);
    // The scripts at index at that a function of the type takes (TakeScriptsAfterName), left in
    // place; count is how many children they are.
    struct ScriptsFound {
        const MESequence* base = nullptr;
        const MESequence* exponent = nullptr;
        int count = 0;
    };
    ScriptsFound FindScriptsAfterName(int at, int type) const;
    void BuildFunction(int at, const RecognizedName& name, const FormulaNotation* notation);
    bool CanBuildHere(const RecognizedName& name) const;

    // The children that are not symbols are held in the selection marks as children come and
    // go; a symbol holds no selection.
    void NoteChildIn(MEObject* child);
    void NoteChildOut(MEObject* child);
    void CollectNestedChildren();

    // Load without the marking.
    bool ReadRecord(RecordReader& reader, int version, bool layout);

    // A line's ascent and descent as measured; 0 for a line the arrays do not hold.
    int LineAscent(size_t line) const;
    int LineDescent(size_t line) const;
    bool HasLines() const { return lineAscents_.size() > 1; }
    // Where HitTest hands a drag that runs past the end of a part.
    MEObject* ExtendTarget() const;

    int placeholderWidth_ = 0;
    std::vector<std::unique_ptr<MEObject>> children_;
    // The children other than symbols, and which of them are marked.
    SelectionMarks marks_;
    int anchor_ = 0;
    std::vector<int> lineAscents_;
    std::vector<int> lineDescents_;
    bool widePlaceholder_ = false;
    // The index of the child being measured, -1 outside Measure.
    int measuring_ = -1;
};
