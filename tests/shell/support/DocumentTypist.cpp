/*
 * Turns text, fonts, formulas and pictures into editing calls on one layout, which act where its
 * caret stands. Both formula methods insert an object, play the keys into its root row and then
 * share one loop that walks the caret out again, so that the next call types beside the object. A
 * method that answers false takes back nothing it did before.
 */
#include "support/DocumentTypist.h"

#include <memory>

#include "document/flow/ExtObject.h"
#include "document/flow/ExtObjectFactory.h"
#include "document/flow/Layout.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedFormulaObject.h"
#include "pictures/ImageObject.h"
#include "platform/Utf16.h"
#include "support/KeyScript.h"

namespace shelltest {

namespace {

// Steps the caret takes at most to leave an object (a formula, then a number beside it).
constexpr int kMaxStepsOutOfObject = 4;

}  // namespace

void DocumentTypist::Type(std::string_view utf8) {
    for (const char16_t c : Utf8ToUtf16(utf8)) {
        layout_.TypeChar(c, 0, 0, 0, &layout_.GetNotation(), nullptr);
    }
}

void DocumentTypist::Enter() {
    int handled = 0;
    layout_.NewParagraph(&handled, 0, nullptr);
}

void DocumentTypist::Font(const LOGFONTW& font, COLORREF color) {
    layout_.SetCharFormat(&font, &color, -1, 1, 0, nullptr);
}

bool DocumentTypist::Formula(std::string_view keys) {
    Editor::ExtObject* made = layout_.InsertFormula(0, nullptr);
    if (!made || made->GetType() != Editor::kFormulaObject) return false;
    auto* formula = static_cast<Editor::FormulaObject*>(made);
    formulatest::PlayKeys(*formula->GetRootRow(), keys, &layout_.GetNotation());
    return LeaveObject();
}

bool DocumentTypist::NumberedFormula(std::string_view keys) {
    // The first Enter opens a paragraph for the formula and the second one after it; the step left
    // returns the caret to the former.
    Enter();
    Enter();
    layout_.MoveCaretLeft(0, 1);
    Editor::ExtObject* made = layout_.InsertScribedFormula(0, nullptr);
    if (!made || made->GetType() != Editor::kScribedFormulaObject) return false;
    Editor::FormulaObject* formula = static_cast<Editor::ScribedFormulaObject*>(made)->GetFormula();
    if (!formula) return false;
    formulatest::PlayKeys(*formula->GetRootRow(), keys, &layout_.GetNotation());
    if (!LeaveObject()) return false;
    layout_.MoveCaretRight(0, 0, 0);
    return true;
}

bool DocumentTypist::Picture(const std::u16string& path, double zoom) {
    Editor::ExtObjectContext context;
    context.notation = &layout_.GetNotation();
    std::unique_ptr<Editor::ExtObject> picture =
        Editor::ExtObjectFactory::Instance().LoadPicture(context, u"1", path, 0);
    if (!picture || picture->GetType() != Editor::kImageObject) return false;
    auto& image = static_cast<Editor::ImageObject&>(*picture);
    // The zoom is set while this pointer still owns the picture: the insertion takes it over and
    // leaves the pointer empty.
    image.ZoomX(zoom);
    image.ZoomY(zoom);
    layout_.InsertObject(std::move(picture), nullptr);
    return true;
}

bool DocumentTypist::LeaveObject() {
    // The active object is asked for anew in each pass, since leaving the formula may put the
    // caret into the number beside it.
    for (int step = 0; step < kMaxStepsOutOfObject; ++step) {
        Editor::ExtObject* active = layout_.GetActiveObject();
        if (!active) return true;
        active->CaretToEnd();
        layout_.MoveCaretRight(0, 0, 0);
    }
    // The last step may be the one that gets out, so look once more.
    return !layout_.GetActiveObject();
}

}  // namespace shelltest
