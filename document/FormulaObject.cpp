/*
 * Puts a tree of formula elements, root_, behind the interface of an embedded document object.
 * Most calls go straight to the tree, and its bool answers become the ints 0 and 1 of that
 * interface. Beside the tree the object keeps its own fonts, colour, notation and a flag for being
 * selected as a whole. Colour and notation also reach into the tree, so they have to be changed
 * through their setters to keep both sides in step. Content passes between two formulas through
 * CopySelectionFrom, PasteSequence and InsertElement.
 */
#include "document/FormulaObject.h"

#include "document/ExtObjectFactory.h"
#include "document/LayoutElement.h"
#include "formula/ElementType.h"
#include "formula/MESymbol.h"

namespace Editor {

namespace {

// The styles of the marker symbols a formula may consist of alone.
constexpr int kMarkerStyleA = 11;
constexpr int kMarkerStyleB = 12;

}  // namespace

FormulaObject::FormulaObject(const FormulaNotation* notation) {
    // Null is allowed and leaves the default notation in place.
    if (notation) notation_ = *notation;
}

FormulaObject::~FormulaObject() = default;

void RegisterFormulaObject(ExtObjectFactory& factory) {
    // The lambda captures nothing, so the factory can keep it after this call; the notation comes
    // from the context of each creation.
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
    return root_.HasSelectionDeep(deep != 0) ? 1 : 0;
}

// The direction arrives as a member pointer, so the six moves share one rule for the selection
// flag. A plain move ends the selection of the whole object, while an extending move leaves the
// flag alone.
int FormulaObject::MoveInRoot(Move move, int extend) {
    if (!extend) selected_ = 0;
    return (root_.*move)(extend != 0) ? 1 : 0;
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
    root_.CaretToStart();
}
void FormulaObject::CaretToEnd() {
    root_.CaretToEnd();
}

void FormulaObject::TypeChar(char16_t code, int, int style, const FormulaNotation* notation,
                             EditorOperation*) {
    root_.TypeChar(code, style, notation);
}

void FormulaObject::NewLine(int* handled) {
    // A caller that passes null still gives the tree a variable to work on; what lands in it is
    // dropped.
    int ignored = 0;
    root_.NewLine(handled ? *handled : ignored);
}

int FormulaObject::Backspace() {
    // 1 tells the caller that there was nothing in the formula to remove. 0 means only that the
    // key went to the tree: with three elements and the caret in front of them the result is still
    // 0.
    if (IsEmpty()) return 1;
    root_.Backspace();
    return 0;
}

int FormulaObject::Delete() {
    if (IsEmpty()) return 1;
    root_.Delete();
    return 0;
}

void FormulaObject::GetCaretRect(int* x, int* y, int* height) {
    root_.GetCaretRect(*x, *y, *height);
}

// --- Selection.

void FormulaObject::SelectAll() {
    selected_ = 1;
    root_.SetCaretToStart();
    root_.SetAnchorToEnd();
}

void FormulaObject::Deselect() {
    selected_ = 0;
    root_.ResetSelection();
}

// Asks the tree and not selected_, so the answer does not depend on SelectAll having set the flag.
int FormulaObject::IsAllSelected() const {
    return root_.IsAllSelected() ? 1 : 0;
}

int FormulaObject::IsEmpty() const {
    return root_.GetCount() == 0 ? 1 : 0;
}

// Ignores the requested size, in line with IsResizable answering 0.
void FormulaObject::ResizeTo(DeviceContext*, int, int) {}

void FormulaObject::CaretToSelectionStart() {
    root_.CaretToSelectionStart();
}
void FormulaObject::CaretToSelectionEnd() {
    root_.CaretToSelectionEnd();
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
    // SetPair replaces both fonts at once, so both must exist before they can be read back.
    // Everything but lfHeight is carried over unchanged, and the two fonts end up with the same
    // height even if they differed before.
    if (fontSet_.Count() < 2) return;
    LOGFONTW first, second;
    fontSet_.GetAt(0, first);
    fontSet_.GetAt(1, second);
    first.lfHeight = h;
    second.lfHeight = h;
    fontSet_.SetPair(first, second);
}

void FormulaObject::SetColor(COLORREF color) {
    // GetColor reads this copy and never asks the tree, so the two have to be set together.
    color_ = color;
    root_.SetColor(color);
}

void FormulaObject::GetColor(COLORREF* out) const {
    *out = color_;
}

void FormulaObject::SetNotation(const FormulaNotation* notation) {
    // Null keeps the current notation, but its division sign is still applied to the tree again.
    // That is useful after elements have been added.
    if (notation) notation_ = *notation;
    root_.ApplyDivisionSign(&notation_);
}

// --- Building and copying elements.

void FormulaObject::InsertMEObject(MEObjectParameter request) {
    root_.Insert(std::move(request));
}

void FormulaObject::InsertElement(FormulaObject* source, int) {
    if (!source) return;
    // Inserting a formula into itself needs a clone, because splitting the row that is also the
    // destination would take apart what is being inserted into.
    if (source == this) {
        root_.InsertObject(root_.Clone());
        return;
    }
    // Another formula gives up its row from position 0 on, so the caller must not count on the
    // source keeping its content.
    root_.InsertObject(source->root_.SplitAt(0));
}

void FormulaObject::PasteSequence(const MESequence* row) {
    if (row) root_.CopyFrom(*row);
}

void FormulaObject::CopySelectionFrom(FormulaObject* target) {
    // The copy runs from this object into target. Copying onto itself is refused, since the row
    // would be source and destination at once.
    if (!target || target == this) return;
    target->selected_ = selected_;
    target->fontSet_ = fontSet_;
    // Flag, fonts and colour are handed over even when nothing is selected. The colour is set
    // before the paste, so this call does not recolour the pasted elements.
    target->SetColor(color_);
    std::unique_ptr<MESequence> copied;
    root_.CopySelection(copied);
    // An empty selection leaves the target's row as it was instead of clearing it.
    if (copied && copied->GetCount() > 0) target->PasteSequence(copied.get());
}

int FormulaObject::ComputeHash() const {
    return root_.ComputeHash();
}

// --- Tables inside the formula.

int FormulaObject::TableCommand(int code, CellDefaults defaults) {
    // The tree carries a command out exactly when the grid at the caret offers it.
    if (!root_.IsTableCommandAvailable(code)) return 0;
    // The argument order is column defaults first, then row defaults.
    root_.TableCommand(code, defaults.column, defaults.row);
    return 1;
}

int FormulaObject::CanAppendColumn() const {
    return root_.CanAppendColumn() ? 1 : 0;
}
int FormulaObject::CanAppendRow() const {
    return root_.CanAppendRow() ? 1 : 0;
}
int FormulaObject::CanInsertColumn() const {
    return root_.CanInsertColumn() ? 1 : 0;
}
int FormulaObject::CanInsertRow() const {
    return root_.CanInsertRow() ? 1 : 0;
}
int FormulaObject::CanRemoveColumn() const {
    return root_.CanRemoveColumn() ? 1 : 0;
}
int FormulaObject::CanRemoveRow() const {
    return root_.CanRemoveRow() ? 1 : 0;
}
int FormulaObject::IsTableCommandAvailable(int code) const {
    return root_.IsTableCommandAvailable(code) ? 1 : 0;
}

// --- Find and compare.

int FormulaObject::FindNext(const FormulaObject* pattern, int forward, int matchCase, int select,
                            int fromCaret) {
    // Three results are possible: 1 when the whole formula equals the pattern, 0 when the tree
    // finds a match inside, and -1 for no match or a null pattern. Callers must not read 0 as a
    // failure.
    if (!pattern) return -1;
    const int caret = root_.GetCaret();
    // The edge is where a search in this direction begins: 0 going forward, GetCount() going back.
    // In a row of five with the caret at 2, a search from the caret skips the whole-formula test
    // and goes on to the tree; with the caret at 0 a forward search makes the test first.
    const bool atEdge = forward ? caret == 0 : caret == root_.GetCount();
    // This comparison takes no matchCase, so the flag affects only the search inside the tree.
    if ((!fromCaret || atEdge) && IsEqualTo(pattern)) return 1;
    return root_.FindNext(pattern->root_, forward != 0, matchCase != 0, select != 0, fromCaret != 0)
               ? 0
               : -1;
}

MEObject* FormulaObject::FindFirstOfType(int type) {
    return root_.FindFirstOfType(type);
}

MEObject* FormulaObject::GetActiveOfType(int type) {
    return root_.GetActiveOfType(type);
}

int FormulaObject::IsEqualTo(const FormulaObject* other) const {
    // A null formula counts as different, so the result is 0.
    return other && !root_.IsDifferent(other->root_) ? 1 : 0;
}

int FormulaObject::Matches(const FormulaObject* pattern, int matchCase) const {
    return pattern && root_.Matches(pattern->root_, matchCase != 0) ? 1 : 0;
}

int FormulaObject::GetSingleSymbolStyle(int* isStyle11, int* codeIsOne) const {
    // The count is tested first so that GetAt(0) has an element to return, and the type test makes
    // the cast below valid.
    if (root_.GetCount() != 1 || root_.GetAt(0)->GetType() != ElementType::kSymbol) return 0;
    const auto* symbol = static_cast<const MESymbol*>(root_.GetAt(0));
    const int style = symbol->GetStyle();
    // Both outputs stay unwritten whenever the result is 0, so the caller must test the result
    // before reading them. A lone symbol of style 12 with code 1 returns 1 and gives isStyle11 = 0
    // and codeIsOne = 1.
    if (style != kMarkerStyleA && style != kMarkerStyleB) return 0;
    *isStyle11 = style == kMarkerStyleA ? 1 : 0;
    *codeIsOne = symbol->GetCode() == 1 ? 1 : 0;
    return 1;
}

}  // namespace Editor
