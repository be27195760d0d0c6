/*
 * Splits the work of a formula with an equation number between two parts, the number (the caption)
 * and the formula (the inner object). caretInRightPart_ records the side the caret is on, not the
 * part, so it has to be read together with captionSide_; IsCaretInNumber does that, and the
 * routing methods ask it first. Calls for the number go to the base class, and the others go to
 * the formula. A left or right move that reaches a part's edge passes through CrossOrLeave, which
 * either switches parts or lets the caret leave the object.
 */
#include "document/objects/ScribedFormulaObject.h"

#include <string_view>

#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/TextToFormula.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

// The numbered formula's parts: the routing of keys, formats, fragments, table commands and
// search to the number or the formula, and the caret's moves between them. Its geometry and
// record are in ScribedFormulaObjectLayout.cpp.

namespace Editor {

namespace {

// Every new numbered formula starts with this number; the user edits it as text.
constexpr std::u16string_view kFirstNumber = u"(1.1)";
// The bit of a format mask that tells SetCharFormat to apply the colour; the font attributes are
// chosen by the same mask.
constexpr int kColorBit = 0x8000;
// The table commands that align the formula in its column: left, centre, right.
constexpr int kAlignLeft = kAlignLeftCommand;
// The three commands have to be consecutive, because RunTableCommand tests them as a range and
// stores the distance from the first.
constexpr int kAlignRight = kAlignRightCommand;

// Works on its own copy, so the caller's font keeps its slant.
LOGFONTW Upright(LOGFONTW font) {
    font.lfItalic = 0;
    return font;
}

}  // namespace

// The caption aligns towards the outer edge: 0 with the number on the left, 2 with it on the
// right. The starting number and the empty formula made here are replaced when the object is then
// filled by Clone or Load.
ScribedFormulaObject::ScribedFormulaObject(Layout* owner, const FormulaNotation* notation,
                                           int rightToLeft, int switchKeyboardForFormulas,
                                           int numberOnLeft, const LOGFONTW* textFont,
                                           COLORREF textColor, const LOGFONTW* formulaFont,
                                           COLORREF formulaColor)
    : ScribedExtObject(owner, notation, rightToLeft, switchKeyboardForFormulas,
                       numberOnLeft ? 0 : 2, textFont, textColor, formulaFont, formulaColor) {
    captionSide_ = numberOnLeft;
    // Copied before the formula is made, because the formula is handed the address of this member
    // and not the caller's pointer, which may be null.
    if (notation) formulaNotation_ = *notation;
    auto formula = std::make_unique<FormulaObject>(&formulaNotation_);
    const LOGFONTW font = formulaFont ? *formulaFont : LOGFONTW();
    // The first font is forced upright and the second is used as given; SetCharFormat keeps the
    // same rule. Without a formula font both start from a zeroed LOGFONTW.
    formula->SetFonts(Upright(font), font);
    formula->SetColor(formulaColor);
    inner_ = std::move(formula);
    // Entered through the same call as typed keys, so the number is ordinary caption text from the
    // start.
    for (char16_t code : kFirstNumber) caption_->TypeChar(code, 0, 0, 0, nullptr, nullptr);
    // The caret starts in the formula, which is the right part when the number is on the left and
    // the left part otherwise.
    caretInRightPart_ = numberOnLeft ? 1 : 0;
}

int ScribedFormulaObject::GetType() const {
    return kScribedFormulaObject;
}

// The unchecked cast relies on inner_ holding a FormulaObject, which the constructor, SetInner and
// MakeInnerForLoad keep true. Code that sets inner_ directly has to keep it too.
FormulaObject* ScribedFormulaObject::GetFormula() const {
    return static_cast<FormulaObject*>(inner_.get());
}

void ScribedFormulaObject::SetInner(std::unique_ptr<ExtObject> inner) {
    // The formula part always holds a formula.
    if (!inner || inner->GetType() != kFormulaObject) {
        // An empty formula stands in for null or for an object of another type, so assigning from
        // an object without an inner one still leaves a formula here.
        inner = std::make_unique<FormulaObject>(&formulaNotation_);
    }
    ScribedExtObject::SetInner(std::move(inner));
}

// --- The two parts.

int ScribedFormulaObject::IsCaretInNumber() const {
    // The caret is in the number when both agree on the side. With the number on the left
    // (captionSide_ 1), a flag of 0 gives true == true, so 1, and a flag of 1 gives 0. With the
    // number on the right, a flag of 1 gives false == false, so 1.
    return (captionSide_ != 0) == (caretInRightPart_ == 0) ? 1 : 0;
}

int ScribedFormulaObject::IsCaretInCaption() const {
    return IsCaretInNumber();
}

// Changes the flag alone; the caret inside the caption stays where it was. CrossOrLeave places
// that caret itself, and Find relies on the position its match left.
void ScribedFormulaObject::MoveCaretToNumber() {
    caretInRightPart_ = captionSide_ == 0 ? 1 : 0;
}

void ScribedFormulaObject::MoveCaretToFormula() {
    caretInRightPart_ = captionSide_ != 0 ? 1 : 0;
}

// The part without the caret is not asked, even if it still has a selection of its own.
int ScribedFormulaObject::HasSelection(int deep) const {
    if (IsCaretInNumber()) return ScribedExtObject::HasSelection(deep);
    return GetFormula()->HasSelection(deep);
}

// --- Caret moves.

int ScribedFormulaObject::CrossOrLeave(bool leftward, int extend) {
    // An extending move stops at the edge of its part, so a selection made with the keys does not
    // run across both.
    if (extend) return 0;
    // From the outer part the caret leaves the object; from the inner one it enters the other
    // part at the edge it came to.
    if (caretInRightPart_ == (leftward ? 0 : 1)) return 1;
    // With the number on the right and the caret in it, a move left finds flag 1, sets it to 0 and
    // enters the formula at its end. The next move left off the formula's start finds flag 0 and
    // returns 1, out of the object.
    caretInRightPart_ = leftward ? 0 : 1;
    // The flag has already changed, so this asks about the part being entered, not the one just
    // left.
    if (IsCaretInNumber()) {
        if (leftward) {
            caption_->MoveToEnd(0);
        } else {
            caption_->MoveToStart(0);
        }
    } else if (leftward) {
        GetFormula()->CaretToEnd();
    } else {
        GetFormula()->CaretToStart();
    }
    return 0;
}

int ScribedFormulaObject::MoveLeft(int extend) {
    if (!extend) selected_ = 0;
    const int r = IsCaretInNumber() ? caption_->MoveCaretLeft(extend, rightToLeft_, 1)
                                    : GetFormula()->MoveLeft(extend);
    // Just the answer 1 means the part's edge was reached; any other answer is a move finished
    // inside the part.
    return r == 1 ? CrossOrLeave(true, extend) : 0;
}

int ScribedFormulaObject::MoveRight(int extend) {
    if (!extend) selected_ = 0;
    const int r = IsCaretInNumber() ? caption_->MoveCaretRight(extend, rightToLeft_, 1, 0)
                                    : GetFormula()->MoveRight(extend);
    return r == 1 ? CrossOrLeave(false, extend) : 0;
}

int ScribedFormulaObject::MoveUp(int extend) {
    if (IsCaretInNumber()) return ScribedExtObject::MoveUp(extend);
    if (!extend) selected_ = 0;
    // The formula's answer is read by the same rule as the caption's: 1 leaves, unless the
    // selection is being extended.
    return LeavesWhenCaptionAnswers(GetFormula()->MoveUp(extend), extend);
}

int ScribedFormulaObject::MoveDown(int extend) {
    if (IsCaretInNumber()) return ScribedExtObject::MoveDown(extend);
    if (!extend) selected_ = 0;
    return LeavesWhenCaptionAnswers(GetFormula()->MoveDown(extend), extend);
}

int ScribedFormulaObject::MoveHome(int extend) {
    if (IsCaretInNumber()) return ScribedExtObject::MoveHome(extend);
    if (!extend) selected_ = 0;
    // Here any nonzero answer leaves the object, with or without extend. Home and End do not cross
    // into the other part.
    return GetFormula()->MoveHome(extend) != 0 ? 1 : 0;
}

int ScribedFormulaObject::MoveEnd(int extend) {
    if (IsCaretInNumber()) return ScribedExtObject::MoveEnd(extend);
    if (!extend) selected_ = 0;
    return GetFormula()->MoveEnd(extend) != 0 ? 1 : 0;
}

// Entering from the left puts the caret in the left part, whichever that is. Both parts are moved
// to their start, not just the one that receives the caret.
void ScribedFormulaObject::CaretToStart() {
    caretInRightPart_ = 0;
    caption_->MoveToStart(0);
    GetFormula()->CaretToStart();
}

void ScribedFormulaObject::CaretToEnd() {
    caretInRightPart_ = 1;
    caption_->MoveToEnd(0);
    GetFormula()->CaretToEnd();
}

// --- Keys.

void ScribedFormulaObject::TypeChar(char16_t code, int level, int style,
                                    const FormulaNotation* notation, EditorOperation* op) {
    if (IsCaretInNumber()) {
        ScribedExtObject::TypeChar(code, level, style, notation, op);
    } else {
        // The formula gets the operation, whereas the base class withholds it from the caption.
        GetFormula()->TypeChar(code, level, style, notation, op);
    }
}

// A formula takes no new line, so the caller is told that nothing was handled; on this path a null
// pointer is accepted.
void ScribedFormulaObject::NewLine(int* handled) {
    if (IsCaretInNumber()) {
        ScribedExtObject::NewLine(handled);
    } else if (handled) {
        *handled = 0;
    }
}

int ScribedFormulaObject::Backspace() {
    if (IsCaretInNumber()) return ScribedExtObject::Backspace();
    // An empty formula part stays: the object is removed only from outside.
    GetFormula()->Backspace();
    return 0;
}

int ScribedFormulaObject::Delete() {
    if (IsCaretInNumber()) return ScribedExtObject::Delete();
    GetFormula()->Delete();
    return 0;
}

// Both parts are selected from start to end, but caretInRightPart_ stays, so later commands still
// go to the part that had the caret.
void ScribedFormulaObject::SelectAll() {
    selected_ = 1;
    caption_->SetCaretToStart();
    caption_->SetAnchorToEnd();
    MESequence* root = GetFormula()->GetRootRow();
    root->SetCaretToStart();
    root->SetAnchorToEnd();
}

void ScribedFormulaObject::Deselect() {
    selected_ = 0;
    caption_->CollapseSelection();
    GetFormula()->Deselect();
}

// --- Routing of the commands to the part that holds the caret.

void ScribedFormulaObject::InsertMEObject(MEObjectParameter request) {
    if (IsCaretInNumber()) {
        ScribedExtObject::InsertMEObject(std::move(request));
    } else {
        GetFormula()->InsertMEObject(std::move(request));
    }
}

ExtObject* ScribedFormulaObject::InsertFormula() {
    // No formula is inserted into the formula part; null tells the caller that nothing was made.
    return IsCaretInNumber() ? ScribedExtObject::InsertFormula() : nullptr;
}

ExtObject* ScribedFormulaObject::GetActiveObject() {
    // While the caret is in the formula, the formula itself is the active object.
    return IsCaretInNumber() ? ScribedExtObject::GetActiveObject() : GetFormula();
}

void ScribedFormulaObject::GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                                         int withFormulas) {
    if (IsCaretInNumber()) {
        ScribedExtObject::GetCharFormat(font, color, mask, withText, withFormulas);
        return;
    }
    // When formulas are not asked for, the outputs stay as the caller set them. On the formula
    // path font and color may be null, and mask is not written.
    if (!withFormulas) return;
    if (font) GetFormula()->GetFont(font);
    if (color) GetFormula()->GetColor(color);
}

void ScribedFormulaObject::SetCharFormat(const LOGFONTW* font, const COLORREF* color, int mask,
                                         int toText, int toFormulas, EditorOperation* op) {
    if (IsCaretInNumber()) {
        ScribedExtObject::SetCharFormat(font, color, mask, toText, toFormulas, op);
        return;
    }
    if (!toFormulas) return;
    FormulaObject* formula = GetFormula();
    if (font) {
        // Only the attributes chosen change, as in the formulas of a paragraph; the first font
        // stays upright.
        LOGFONTW first = *font;
        // Both copies are then filled with the formula's present fonts, and the chosen attributes
        // are laid over those. The two fonts are handled apart so that differences not covered by
        // the mask survive.
        LOGFONTW second = *font;
        formula->GetFont(&first);
        formula->GetSecondFont(&second);
        CopyFontAttributes(first, *font, mask);
        CopyFontAttributes(second, *font, mask);
        // Upright has to come after the attributes are copied, since the mask may have brought
        // italic into the first font.
        formula->SetFonts(Upright(first), second);
    }
    // A colour needs both the pointer and its bit, so a caller can pass a colour that is not meant
    // to be applied.
    if (color && (mask & kColorBit)) formula->SetColor(*color);
}

int ScribedFormulaObject::InsertFragment(FragmentInsertParams params) {
    if (IsCaretInNumber()) return ScribedExtObject::InsertFragment(params);
    // No text means nothing to convert, which counts as success and not as a failed conversion.
    if (!params.sourceText) return 1;
    // The pasted text becomes the formula it reads as; one that cannot changes nothing.
    FormulaObject converted(&formulaNotation_);
    // The conversion goes into a local formula first, so the object's own formula is touched once
    // the result is known to be good.
    if (!ConvertRangeToFormula(*params.sourceText, &converted, &formulaNotation_,
                               params.conversionFlag, 0, -1)) {
        return 0;
    }
    GetFormula()->InsertElement(&converted, params.formulaInsertFlag);
    return 1;
}

void ScribedFormulaObject::CopySelectionTo(Text* target, int noFormulaPart) {
    if (IsCaretInNumber()) {
        ScribedExtObject::CopySelectionTo(target, noFormulaPart);
        return;
    }
    // The target must have no symbols, because the lines below build its whole content: one
    // placeholder, one object and one style.
    if (noFormulaPart || !target || target->GetSymbolCount() > 0) return;
    auto part = std::make_unique<FormulaObject>(&formulaNotation_);
    GetFormula()->CopySelectionFrom(part.get());
    // Checked before the target's styles are removed, so an empty selection leaves the target as
    // it was.
    if (part->IsEmpty()) return;
    TextStyle run;
    part->GetFont(&run.font);
    part->GetColor(&run.color);
    // The run covers exactly the one placeholder appended below. Symbol count, run length and
    // object position have to agree: one symbol, length 1, object at 0.
    run.length = 1;
    while (target->GetStyleCount() > 0) target->RemoveStyle(0);
    target->AppendSymbol(kObjectPlaceholder, 0);
    part->SetNext(nullptr);
    // Ownership passes to the target here, so the font and colour had to be read from part
    // earlier.
    target->SetFirstObject(std::move(part));
    target->SetFirstObjectPos(0);
    target->AppendStyle(run);
}

int ScribedFormulaObject::RunTableCommand(int code, CellDefaults defaults, EditorOperation* op) {
    if (IsCaretInNumber()) return ScribedExtObject::RunTableCommand(code, std::move(defaults), op);
    // The formula is offered the command first, so a table inside it can take an alignment
    // command; if it answers 0, the command may align the whole formula.
    if (const int done = GetFormula()->TableCommand(code, std::move(defaults))) return done;
    if (code < kAlignLeft || code > kAlignRight) return 0;
    // Gives 0, 1 or 2 for left, centre and right: the command one above kAlignLeft stores 1.
    // LoadSide accepts the same range.
    formulaAlignment_ = code - kAlignLeft;
    return 1;
}

// The part that lacks the caret has its own caret put back to the start, so that it shows no
// leftover selection beside the active part.
void ScribedFormulaObject::UpdateObjectSelection() {
    if (IsCaretInNumber()) {
        GetFormula()->CaretToStart();
        ScribedExtObject::UpdateObjectSelection();
    } else {
        caption_->MoveToStart(0);
    }
}

// Paragraph settings are ignored in both parts, including the number, where the base class would
// have passed them to the caption.
void ScribedFormulaObject::SetParagraphFormat(float, int, int) {}

void ScribedFormulaObject::MoveCaretToSelectionEnd() {
    if (IsCaretInNumber()) {
        ScribedExtObject::MoveCaretToSelectionEnd();
    } else {
        GetFormula()->CaretToSelectionEnd();
    }
}

// --- Find: the two parts in the order the search reads them.

int ScribedFormulaObject::Find(const Text* pattern, int forward, int matchCase, int select,
                               int fromCaret, const std::string& locale) {
    if (!pattern) return 0;
    const int step = forward ? 1 : -1;
    // Parts count from the left, 0 and 1. A backward search from a caret in the right part visits
    // 1 and then 0; a forward one from there visits 1 and ends. Without fromCaret the search
    // starts at the far left going forward and at the far right going backward.
    const int start = fromCaret ? caretInRightPart_ : (forward ? 0 : 1);
    const int numberPart = captionSide_ ? 0 : 1;
    for (int part = start; part >= 0 && part <= 1; part += step) {
        if (part == numberPart) {
            // A part the search comes to anew is searched from its near end.
            if (part != start) {
                if (forward) {
                    caption_->MoveToStart(0);
                } else {
                    caption_->MoveToEnd(0);
                }
            }
            if (caption_->Find(pattern, forward, matchCase, select, fromCaret, locale)) {
                // The caret changes parts on a hit alone; after a search that finds nothing,
                // caretInRightPart_ is as before.
                MoveCaretToNumber();
                return 1;
            }
        } else if (FindInFormula(pattern, forward, matchCase, select, fromCaret, part, start)) {
            return 1;
        }
    }
    return 0;
}

int ScribedFormulaObject::FindInFormula(const Text* pattern, int forward, int matchCase, int select,
                                        int fromCaret, int part, int startPart) {
    // Only a pattern that is one formula is looked for in the formula.
    if (pattern->GetSymbolCount() != 1) return 0;
    // The single symbol must stand for a formula object; a one-letter pattern ends here as not
    // found.
    const ExtObject* wanted = pattern->GetFirstObject();
    if (!wanted || wanted->GetType() != kFormulaObject) return 0;
    FormulaObject* formula = GetFormula();
    // A lower part number than the start means the search came from the right, so it begins at the
    // formula's end; a higher one begins at its start.
    if (part < startPart) formula->CaretToEnd();
    if (part > startPart) formula->CaretToStart();
    const int r = formula->FindNext(static_cast<const FormulaObject*>(wanted), forward, matchCase,
                                    select, fromCaret);
    // Of the answers told apart here, -1 is a miss. An answer of 1 still needs the selection taken
    // to the row's end, or to its start when searching backward; others are hits that need nothing
    // more.
    if (r == -1) return 0;
    if (r == 1) {
        if (forward) {
            formula->GetRootRow()->SelectAllToEnd();
        } else {
            formula->GetRootRow()->SelectAllToStart();
        }
    }
    MoveCaretToFormula();
    return 1;
}

// --- Copies and records.

std::unique_ptr<ExtObject> ScribedFormulaObject::Clone(Layout* owner) const {
    LOGFONTW textFont, formulaFont;
    COLORREF textColor = 0, formulaColor = 0;
    GetCaptionFormats(&textFont, &textColor, &formulaFont, &formulaColor);
    // The constructor needs complete formats and a side, so they are taken from this object;
    // AssignFrom then replaces the starting number and formula. Without an owner the copy belongs
    // to the same layout as this caption.
    auto copy = std::make_unique<ScribedFormulaObject>(
        owner ? owner : caption_->GetOwner(), &formulaNotation_, rightToLeft_,
        switchKeyboardForFormulas_, captionSide_, &textFont, textColor, &formulaFont, formulaColor);
    copy->AssignFrom(*this);
    return copy;
}

void ScribedFormulaObject::SaveSide(RecordWriter& writer, int) const {
    // The side is written as exactly 1 or 0, since LoadSide takes 1 alone as left.
    writer.U8(captionSide_ ? 1 : 0);
    writer.U8(static_cast<uint8_t>(formulaAlignment_));
}

void ScribedFormulaObject::LoadSide(RecordReader& reader, int) {
    const uint8_t side = reader.U8();
    const uint8_t alignment = reader.U8();
    // Both bytes are read before either is used, so a record that ends early changes neither the
    // side nor the alignment.
    if (!reader.Ok()) return;
    captionSide_ = side == 1 ? 1 : 0;
    // Any other value leaves the alignment as it was.
    if (alignment <= 2) formulaAlignment_ = alignment;
}

std::unique_ptr<ExtObject> ScribedFormulaObject::MakeInnerForLoad(const std::u16string&) {
    // An empty formula with this object's notation, ready to read its own record; the image prefix
    // is not needed to make it.
    return std::make_unique<FormulaObject>(&formulaNotation_);
}

}  // namespace Editor
