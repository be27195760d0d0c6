/*
 * Carries out the work a paragraph block leaves to an embedded object, after first settling what
 * kind of object it is. Where both kinds are handled, a captioned object is tried first through
 * AsScribed and the call is forwarded to it; otherwise AsFormula finds the formula to work on
 * directly. Character formats arrive for a range or for the active object, and both paths change
 * plain formulas through ApplyFormatToFormula. Formulas created here are given the address of the
 * block's own notation_.
 */
#include <iterator>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"
#include "document/objects/TextToFormula.h"
#include "formula/glyphs/FontAttributeMask.h"

// What a paragraph block asks of particular kinds of embedded objects, kept in one place: the
// formula object's own operations, and the captioned objects', which route them to their caption
// or inner formula.

namespace Editor {

namespace {

// Bit of a format mask that lets a color through: ApplyFormatToFormula ignores a color passed
// without it.
constexpr int kColorBit = 0x8000;

// Accepts null. The type code and the dynamic type must both agree, so callers need only test the
// result for null.
FormulaObject* AsFormula(ExtObject* object) {
    if (!object || object->GetType() != kFormulaObject) return nullptr;
    return dynamic_cast<FormulaObject*>(object);
}

const FormulaObject* AsFormula(const ExtObject* object) {
    return AsFormula(const_cast<ExtObject*>(object));
}

}  // namespace

// Font and color are independent: a null pointer leaves that part of the formula as it is.
void Text::ApplyFormatToFormula(ExtObject* object, const LOGFONTW* font, const COLORREF* color,
                                int mask) const {
    FormulaObject* formula = AsFormula(object);
    if (!formula) return;
    // Each of the formula's fonts takes the chosen attributes and keeps the others.
    if (font) {
        LOGFONTW first = formulaFont_;
        LOGFONTW second = formulaFont_;
        formula->GetFont(&first);
        formula->GetSecondFont(&second);
        CopyFontAttributes(first, *font, mask);
        CopyFontAttributes(second, *font, mask);
        formula->SetFonts(first, second);
    }
    if (color && (mask & kColorBit)) formula->SetColor(*color);
}

// Covers positions from start up to, but not including, end. With objects at 2, 5 and 9, a start
// of 5 and an end of 9, the walk begins at 2, skips it, formats 5 and stops at 9.
void Text::ApplyFormatToFormulas(int start, int end, const LOGFONTW* font, const COLORREF* color,
                                 int mask) {
    if (start >= end) return;
    // Leaves formatCursor_ on the last object strictly before start, where later format lookups
    // begin too.
    SeekObjectCursor(start, &formatCursor_);
    ExtObject* object = formatCursor_.object;
    int position = formatCursor_.position;
    // An empty cursor means no object stands before start, so the walk begins at the head; in an
    // empty chain it does not run at all.
    if (!object) {
        object = firstObject_.get();
        position = firstObjectPos_;
    }
    for (; object && position < end; object = object->GetNext()) {
        if (position >= start) ApplyFormatToFormula(object, font, color, mask);
        // The last object's distance has no meaning and must not be added.
        if (!object->GetNext()) break;
        position += object->GetDistanceToNext();
    }
}

// Returns true only for a formula changed directly. A captioned object gives false even though it
// has been formatted, and op is used for that kind alone.
bool Text::ApplyFormatToActiveObject(ExtObject* object, const LOGFONTW* font, const COLORREF* color,
                                     int mask, int withText, int withFormulas,
                                     EditorOperation* op) {
    if (ScribedExtObject* captioned = AsScribed(object)) {
        // The record keeps this object's copy; nothing inside may replace it.
        if (op) op->SetObject(captioned, 1);
        captioned->SetCharFormat(font, color, mask, withText, withFormulas, nullptr);
        return false;
    }
    if (!withFormulas || !AsFormula(object)) return false;
    ApplyFormatToFormula(object, font, color, mask);
    return true;
}

// Without a captioned active object, the outputs stay as the caller set them.
void Text::AskCaptionedCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                                  int withFormulas) {
    if (ScribedExtObject* captioned = AsScribed(activeObject_)) {
        captioned->GetCharFormat(font, color, mask, withText, withFormulas);
    }
}

void Text::TakeColor(ExtObject* object, COLORREF color) {
    if (FormulaObject* formula = AsFormula(object)) formula->SetColor(color);
}

// Both objects must be of matching kinds; a captioned object paired with a plain formula keeps its
// content.
void Text::RestoreObjectContent(ExtObject* object, const ExtObject& saved) {
    ForgetObjectSelection();
    ScribedExtObject* captioned = AsScribed(object);
    if (const ScribedExtObject* copy = captioned ? AsScribed(&saved) : nullptr) {
        // A picture's undo copy holds no picture: only a numbered formula takes its inner
        // object back.
        if (object->GetType() == kScribedFormulaObject) {
            // A clone goes in because saved is const and must keep its own inner object. A copy
            // without one clears the inner object.
            captioned->SetInner(copy->GetInner() ? copy->GetInner()->Clone(owner_) : nullptr);
        }
        captioned->SetCaption(*copy->GetCaption());
        captioned->SetOwnerLayout(owner_);
        // Set after SetCaption so that it reaches the caption now in place. A caption lies one
        // level below its block: depth 0 here gives 1 there.
        captioned->GetCaption()->SetCaptionDepth(captionDepth_ + 1);
        captioned->GetCaption()->Invalidate(0);
        return;
    }
    if (captioned) return;
    FormulaObject* formula = AsFormula(object);
    const FormulaObject* copy = AsFormula(&saved);
    if (formula && copy) formula->PasteSequence(copy->GetRootRow());
}

// For a formula, 0 means the text could not be converted, and the formula is then unchanged.
// Missing source text returns 1, with nothing inserted.
int Text::InsertFragmentIntoObject(ExtObject* object, const FragmentInsertParams& params) {
    if (ScribedExtObject* captioned = AsScribed(object)) return captioned->InsertFragment(params);
    FormulaObject* formula = AsFormula(object);
    // Other objects take no text.
    if (!formula || !params.sourceText) return 1;
    // The pasted text becomes the formula it reads as, which then goes in at the caret.
    FormulaObject converted(&notation_);
    if (!ConvertRangeToFormula(*params.sourceText, &converted, &notation_, params.conversionFlag, 0,
                               -1)) {
        return 0;
    }
    formula->InsertElement(&converted, params.formulaInsertFlag);
    return 1;
}

// The caller owns the result; null stands for an empty selection as well as for an object that is
// not a formula.
std::unique_ptr<ExtObject> Text::CopyObjectSelection(ExtObject* object) const {
    FormulaObject* formula = AsFormula(object);
    if (!formula) return nullptr;
    auto part = std::make_unique<FormulaObject>(&notation_);
    // The selection travels from formula into part, whatever the method's name suggests: part is
    // what is tested and returned.
    formula->CopySelectionFrom(part.get());
    if (part->IsEmpty()) return nullptr;
    return part;
}

// Only a captioned object receives op; a formula runs the command without it.
bool Text::RunObjectTableCommand(ExtObject* object, int code, const CellDefaults& defaults,
                                 EditorOperation* op) {
    if (ScribedExtObject* captioned = AsScribed(object)) {
        return captioned->RunTableCommand(code, defaults, op) != 0;
    }
    FormulaObject* formula = AsFormula(object);
    return formula && formula->TableCommand(code, defaults) != 0;
}

bool Text::FormulaCanRunStructureCommand(const ExtObject* object, int code) const {
    // By structure command code: append column, append row, insert column, insert row, remove
    // column, remove row.
    using Check = int (FormulaObject::*)() const;
    // Indexed directly by code, so the order is binding: code 3 asks CanInsertRow.
    static constexpr Check kChecks[] = {
        &FormulaObject::CanAppendColumn, &FormulaObject::CanAppendRow,
        &FormulaObject::CanInsertColumn, &FormulaObject::CanInsertRow,
        &FormulaObject::CanRemoveColumn, &FormulaObject::CanRemoveRow,
    };
    const FormulaObject* formula = AsFormula(object);
    // The range test must come before the indexing: -1 and 6 both give false.
    if (!formula || code < 0 || code >= static_cast<int>(std::size(kChecks))) return false;
    return (formula->*kChecks[code])() != 0;
}

// No range test is needed here, as the code is passed to the formula and not used as an index.
bool Text::FormulaOffersTableCommand(const ExtObject* object, int code) const {
    const FormulaObject* formula = AsFormula(object);
    return formula && formula->IsTableCommandAvailable(code) != 0;
}

std::unique_ptr<ExtObject> Text::MakeFormula(const TextStyle& format) const {
    auto formula = std::make_unique<FormulaObject>(&notation_);
    // Both of the formula's fonts start out the same, from the style.
    formula->SetFonts(format.font, format.font);
    formula->SetColor(format.color);
    return formula;
}

void Text::InsertElementInto(ExtObject* object, MEObjectParameter request) {
    if (ScribedExtObject* captioned = AsScribed(object)) {
        captioned->InsertMEObject(std::move(request));
        // The request has been moved from by now, so it must not reach the formula branch.
        return;
    }
    if (FormulaObject* formula = AsFormula(object)) formula->InsertMEObject(std::move(request));
}

}  // namespace Editor
