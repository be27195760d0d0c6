/*
 * Puts the paragraph's object interface, with its 0 and 1 answers, on top of a formula's root row,
 * which holds the elements, carets and selection. Typing, line breaks, deletions, insertions and
 * table commands change that row and then pass through SettleNames. The non-const Root() drops the
 * two flags that let Deselect and CaretToStart skip the tree, so those two reach for rootStorage_
 * directly. Fonts, colour and notation are kept beside the row, and a change to elements or fonts
 * reaches the measured size with the next Recalc.
 */
#include "document/objects/FormulaObject.h"

#include "document/flow/ExtObjectFactory.h"
#include "document/flow/LayoutElement.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESymbol.h"

namespace Editor {

namespace {

// The styles of the marker symbols a formula may consist of alone.
constexpr int kMarkerStyleA = 11;
constexpr int kMarkerStyleB = 12;

}  // namespace

FormulaObject::FormulaObject(const FormulaNotation* notation) {
    if (notation) notation_ = *notation;
}

FormulaObject::~FormulaObject() = default;

void RegisterFormulaObject(ExtObjectFactory& factory) {
    factory.Register(kFormulaObject, [](const ExtObjectContext& context) {
        return std::unique_ptr<ExtObject>(std::make_unique<FormulaObject>(context.notation));
    });
}

// --- Constants of the class.

int FormulaObject::GetType() const {
    return kFormulaObject;
}
int FormulaObject::IsScribed() const {
    return 0;
}
int FormulaObject::IsEditable() const {
    return 1;
}
int FormulaObject::IsResizable() const {
    return 0;
}
// Varies, unlike its neighbours: Recalc replaces the starting 5 with a fifth of the height of font
// 0, so a height of 20 gives 4.
int FormulaObject::GetWrapIndent() const {
    return wrapIndent_;
}
int FormulaObject::GetHitInsetY() const {
    return 0;
}
int FormulaObject::GetHitMarginY() const {
    return 6;
}

// --- Caret and keys, handed to the tree.

int FormulaObject::HasSelection(int deep) const {
    return Root().HasSelectionDeep(deep != 0) ? 1 : 0;
}

int FormulaObject::MoveInRoot(Move move, int extend) {
    if (!extend) selected_ = 0;
    // The member pointer is called on the non-const Root(), so both shortcut flags fall even when
    // the caret does not move.
    return (Root().*move)(extend != 0) ? 1 : 0;
}

int FormulaObject::MoveLeft(int extend) {
    return MoveInRoot(&MESequence::MoveLeft, extend);
}
int FormulaObject::MoveRight(int extend) {
    return MoveInRoot(&MESequence::MoveRight, extend);
}
int FormulaObject::MoveUp(int extend) {
    return MoveInRoot(&MESequence::MoveUp, extend);
}
int FormulaObject::MoveDown(int extend) {
    return MoveInRoot(&MESequence::MoveDown, extend);
}
int FormulaObject::MoveHome(int extend) {
    return MoveInRoot(&MESequence::MoveHome, extend);
}
int FormulaObject::MoveEnd(int extend) {
    return MoveInRoot(&MESequence::MoveEnd, extend);
}

void FormulaObject::CaretToStart() {
    // The flag holds as long as nobody has taken the non-const Root() since the last call,
    // GetRootRow() included.
    if (restingAtStart_) return;
    // Moving the carets makes no selection: what Deselect knows stays true.
    rootStorage_.CaretToStart();
    restingAtStart_ = true;
}
void FormulaObject::CaretToEnd() {
    Root().CaretToEnd();
}

void FormulaObject::TypeChar(char16_t code, int, int style, const FormulaNotation* notation,
                             EditorOperation*) {
    Root().TypeChar(code, style, notation);
    SettleNames();
}

void FormulaObject::NewLine(int* handled) {
    int ignored = 0;
    // Both arms are int variables, so the row gets a reference to the caller's own flag, or to the
    // local one when handled is null.
    Root().NewLine(handled ? *handled : ignored);
    SettleNames();
}

int FormulaObject::Backspace() {
    // IsEmpty looks at the root row alone: a single element with nothing in it still counts as
    // content and goes to the tree.
    if (IsEmpty()) return 1;
    Root().Backspace();
    SettleNames();
    return 0;
}

int FormulaObject::Delete() {
    if (IsEmpty()) return 1;
    Root().Delete();
    SettleNames();
    return 0;
}

// Works with the object's own notation_, also after TypeChar was given a different one.
void FormulaObject::SettleNames() {
    // Names are recognised as the edit ends, not only by the next layout pass: the edit's
    // record then describes the formula as it stays, and the caret its snapshot holds is still
    // there when undo, redo or a journal's replay come back to it.
    Root().RecognizeFunctionNames(&notation_);
}

void FormulaObject::GetCaretRect(int* x, int* y, int* height) {
    // A plain read, yet it takes the non-const Root(), so the next Deselect walks the tree again.
    Root().GetCaretRect(*x, *y, *height);
}

// --- Selection.

void FormulaObject::SelectAll() {
    selected_ = 1;
    // The caret goes to the start and the anchor to the end, so the selection runs backwards.
    // Taking Root() here also clears selectionCleared_, without which a later Deselect would
    // return early and leave the row selected.
    Root().SetCaretToStart();
    Root().SetAnchorToEnd();
}

void FormulaObject::Deselect() {
    // Cleared ahead of the shortcut, because selectionCleared_ speaks for the tree and not for the
    // object's own flag.
    selected_ = 0;
    if (selectionCleared_) return;
    // Going through Root() would needlessly forget that the carets rest at the start.
    rootStorage_.ResetSelection();
    selectionCleared_ = true;
}

int FormulaObject::IsAllSelected() const {
    return Root().IsAllSelected() ? 1 : 0;
}

int FormulaObject::IsEmpty() const {
    return Root().GetCount() == 0 ? 1 : 0;
}

void FormulaObject::ResizeTo(DeviceContext*, int, int) {}

void FormulaObject::CaretToSelectionStart() {
    Root().CaretToSelectionStart();
}
void FormulaObject::CaretToSelectionEnd() {
    Root().CaretToSelectionEnd();
}

// --- Fonts, colour and notation.

void FormulaObject::SetFonts(const LOGFONTW& first, const LOGFONTW& second) {
    fontSet_.SetPair(first, second);
}

void FormulaObject::GetFont(LOGFONTW* out) const {
    fontSet_.GetAt(0, *out);
}
void FormulaObject::GetSecondFont(LOGFONTW* out) const {
    fontSet_.GetAt(1, *out);
}

void FormulaObject::SetFontHeight(int h) {
    // With no fonts GetAt leaves its output untouched, and SetPair would then store two
    // uninitialised structures.
    if (fontSet_.Count() < 2) return;
    LOGFONTW first, second;
    fontSet_.GetAt(0, first);
    fontSet_.GetAt(1, second);
    first.lfHeight = h;
    second.lfHeight = h;
    fontSet_.SetPair(first, second);
}

void FormulaObject::SetColor(COLORREF color) {
    color_ = color;
    Root().SetColor(color);
}

void FormulaObject::GetColor(COLORREF* out) const {
    *out = color_;
}

void FormulaObject::SetNotation(const FormulaNotation* notation) {
    if (notation) notation_ = *notation;
    Root().ApplyDivisionSign(&notation_);
}

// --- Building and copying elements.

void FormulaObject::InsertMEObject(MEObjectParameter request) {
    Root().Insert(std::move(request));
    SettleNames();
}

void FormulaObject::InsertElement(FormulaObject* source, int) {
    if (!source) return;
    if (source == this) {
        // Inserted into itself, the formula takes a clone and keeps its own elements; SplitAt(0)
        // would empty the very row that is being inserted into.
        Root().InsertObject(Root().Clone());
    } else {
        Root().InsertObject(source->Root().SplitAt(0));
    }
    SettleNames();
}

// Replaces the row's content where InsertElement adds to it. Names are not settled here; the next
// Recalc does that.
void FormulaObject::PasteSequence(const MESequence* row) {
    if (row) Root().CopyFrom(*row);
}

// Data flows from this object to target. The target keeps its own notation, and with nothing
// selected it also keeps its row, although flag, fonts and colour have already changed.
void FormulaObject::CopySelectionFrom(FormulaObject* target) {
    if (!target || target == this) return;
    target->selected_ = selected_;
    target->fontSet_ = fontSet_;
    target->SetColor(color_);
    std::unique_ptr<MESequence> copied;
    Root().CopySelection(copied);
    if (copied && copied->GetCount() > 0) target->PasteSequence(copied.get());
}

int FormulaObject::ComputeHash() const {
    return Root().ComputeHash();
}

// --- Tables inside the formula.

int FormulaObject::TableCommand(int code, CellDefaults defaults) {
    // The tree carries a command out exactly when the grid at the caret offers it.
    if (!Root().IsTableCommandAvailable(code)) return 0;
    Root().TableCommand(code, defaults.column, defaults.row);
    SettleNames();
    return 1;
}

int FormulaObject::CanAppendColumn() const {
    return Root().CanAppendColumn() ? 1 : 0;
}
int FormulaObject::CanAppendRow() const {
    return Root().CanAppendRow() ? 1 : 0;
}
int FormulaObject::CanInsertColumn() const {
    return Root().CanInsertColumn() ? 1 : 0;
}
int FormulaObject::CanInsertRow() const {
    return Root().CanInsertRow() ? 1 : 0;
}
int FormulaObject::CanRemoveColumn() const {
    return Root().CanRemoveColumn() ? 1 : 0;
}
int FormulaObject::CanRemoveRow() const {
    return Root().CanRemoveRow() ? 1 : 0;
}
int FormulaObject::IsTableCommandAvailable(int code) const {
    return Root().IsTableCommandAvailable(code) ? 1 : 0;
}

// --- Find and compare.

int FormulaObject::FindNext(const FormulaObject* pattern, int forward, int matchCase, int select,
                            int fromCaret) {
    if (!pattern) return -1;
    const int caret = Root().GetCaret();
    // With three elements, a forward search tests the whole formula at caret 0 and a backward one
    // at caret 3. Once the caret has left that edge, the search goes on to hits inside.
    const bool atEdge = forward ? caret == 0 : caret == Root().GetCount();
    // This test ignores matchCase, and it selects nothing even when select is set.
    if ((!fromCaret || atEdge) && IsEqualTo(pattern)) return 1;
    return Root().FindNext(pattern->Root(), forward != 0, matchCase != 0, select != 0, fromCaret != 0)
               ? 0
               : -1;
}

MEObject* FormulaObject::FindFirstOfType(int type) {
    return Root().FindFirstOfType(type);
}

MEObject* FormulaObject::GetActiveOfType(int type) {
    return Root().GetActiveOfType(type);
}

int FormulaObject::IsEqualTo(const FormulaObject* other) const {
    // Compares the trees alone; the fonts and notation the two objects hold play no part.
    return other && !Root().IsDifferent(other->Root()) ? 1 : 0;
}

int FormulaObject::Matches(const FormulaObject* pattern, int matchCase) const {
    return pattern && Root().Matches(pattern->Root(), matchCase != 0) ? 1 : 0;
}

int FormulaObject::GetSingleSymbolStyle(int* isStyle11, int* codeIsOne) const {
    // The count comes first so that element 0 exists, and the type check is what makes the cast
    // below valid.
    if (Root().GetCount() != 1 || Root().GetAt(0)->GetType() != ElementType::kSymbol) return 0;
    const auto* symbol = static_cast<const MESymbol*>(Root().GetAt(0));
    const int style = symbol->GetStyle();
    // Both outputs are written past this point: style 12 with code 1 gives *isStyle11 = 0 and
    // *codeIsOne = 1.
    if (style != kMarkerStyleA && style != kMarkerStyleB) return 0;
    *isStyle11 = style == kMarkerStyleA ? 1 : 0;
    *codeIsOne = symbol->GetCode() == 1 ? 1 : 0;
    return 1;
}

}  // namespace Editor
