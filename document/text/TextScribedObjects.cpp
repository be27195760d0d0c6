#include "document/flow/EditorOperation.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedFormulaObject.h"
#include "document/objects/ScribedImageObject.h"
#include "document/record/DocumentLimits.h"

// Inserting captioned objects into a paragraph block, and the depth of captions, which no edit
// may take beyond the limit that records are read to.

namespace Editor {

namespace {

// A captioned picture's caption is set smaller than the text: the heights are multiplied by a
// 32-bit float and truncated toward zero (-16 becomes -11).
constexpr float kCaptionFontShare = 0.7f;

LOGFONTW CaptionFont(LOGFONTW font) {
    font.lfHeight = static_cast<int32_t>(static_cast<double>(kCaptionFontShare) * font.lfHeight);
    return font;
}

}  // namespace

void Text::SetCaptionDepth(int depth) {
    captionDepth_ = depth;
    for (ExtObject* o = firstObject_.get(); o; o = o->GetNext()) {
        if (ScribedExtObject* captioned = AsScribed(o)) {
            captioned->GetCaption()->SetCaptionDepth(depth + 1);
        }
    }
}

bool Text::HasRoomForCaptions(const ExtObject& object) const {
    const ScribedExtObject* captioned = AsScribed(&object);
    return !captioned || captionDepth_ + captioned->GetCaptionNesting() <= kMaxBlockNesting;
}

ExtObject* Text::InsertScribedFormula(int numberSide, int rtl, EditorOperation* op) {
    if (ScribedExtObject* active = AsScribed(activeObject_)) {
        // The caption inserts; the record keeps the copy of the object taken here.
        if (op) op->SetObject(active, 1);
        ExtObject* made = active->GetCaption()->InsertScribedFormula(numberSide, rtl, nullptr);
        AddDirtyPosition(caret_, 0);
        caretAtLineEnd_ = 0;
        return made;
    }
    // The caret stays before the object, inside its formula.
    return InsertActiveCaptioned(std::make_unique<ScribedFormulaObject>(
        owner_, &notation_, rtl, switchKeyboardForFormulas_, numberSide, &textFont_, textColor_,
        &formulaFont_, formulaColor_));
}

void Text::InsertScribedImage(int rtl, int captionSide, int) {
    const LOGFONTW textFont = CaptionFont(textFont_);
    const LOGFONTW formulaFont = CaptionFont(formulaFont_);
    // The caret stays before the object, inside its caption, whose lines stand close.
    if (ExtObject* made = InsertActiveCaptioned(std::make_unique<ScribedImageObject>(
            owner_, &notation_, captionSide, rtl, switchKeyboardForFormulas_, &textFont, textColor_,
            &formulaFont, formulaColor_))) {
        AsScribed(made)->SetParagraphFormat(0.0f, -1, -1);
    }
}

ExtObject* Text::InsertActiveCaptioned(std::unique_ptr<ExtObject> object) {
    DeleteSelectionFirst();
    ExtObject* made = InsertObjectAt(caret_, std::move(object), 1, 0);
    if (!made) return nullptr;
    ForgetObjectSelection();
    activeObject_ = made;
    CollapseSelection();
    AddDirtyPosition(caret_, 1);
    caretAtLineEnd_ = 0;
    return made;
}

}  // namespace Editor
