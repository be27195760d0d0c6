#include <string>
#include <utility>

#include "convert/HTMLConverter2.h"
#include "convert/TexLimits.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/objects/FormulaObject.h"
#include "formula/frame/MECompound.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"

// How the TeX parser builds: a formula object at the caret, then elements, symbols and caret
// steps through the layout, as the keyboard would make them.

namespace {

// A formula read into a table cell takes this height, so that it fits the cell's text.
constexpr int kTableFormulaHeight = 20;

// A numbered formula's number at the right, where LaTeX puts it.
constexpr int kNumberAtTheRight = 0;

// What an omission of a formula says, with the formula's first characters.
constexpr char16_t kFormulaNotRead[] = u"a formula that did not read whole: $";
constexpr size_t kExcerptLength = 40;

std::u16string Excerpt(std::u16string_view tex) {
    std::u16string excerpt(tex.substr(0, kExcerptLength));
    if (tex.size() > kExcerptLength) excerpt += u"...";
    return excerpt + u"$";
}

constexpr int kAllFontAttributes = FontAttributeMask::kHeight | FontAttributeMask::kWeight |
                                   FontAttributeMask::kItalic | FontAttributeMask::kUnderline |
                                   FontAttributeMask::kStrikeOut | FontAttributeMask::kOther |
                                   FontAttributeMask::kFaceName;

}  // namespace

void HTMLConverter2::InsertTeXFormula(std::u16string_view tex) {
    if (!layout_) return;
    if (tex.size() > static_cast<size_t>(TeXLimits::kMaxTextLength)) {
        // Nothing is inserted for a text no formula holds.
        texFault_ = TeXFault::kTooLong;
        NoteOmission(kFormulaNotRead + Excerpt(tex));
        return;
    }
    layout_->InsertFormula(0, nullptr);
    LOGFONTW savedFont{};
    COLORREF savedColor = 0;
    if (table_.inside) {
        layout_->GetSelectionFont(&savedFont, 0, 1);
        layout_->GetSelectionColor(&savedColor, 0, 1);
        LOGFONTW cellFont = savedFont;
        cellFont.lfHeight = kTableFormulaHeight;
        layout_->SetCharFormat(&cellFont, &savedColor, kAllFontAttributes, 0, 1, nullptr);
    }
    BuildTeXFormula(tex);
    LeaveTeXFormula();
    if (table_.inside)
        layout_->SetCharFormat(&savedFont, &savedColor, kAllFontAttributes, 0, 1, nullptr);
    atLineStart_ = false;
}

void HTMLConverter2::InsertNumberedTeXFormula(std::u16string_view tex, std::u16string_view number) {
    if (!layout_) return;
    if (tex.size() > static_cast<size_t>(TeXLimits::kMaxTextLength) ||
        !layout_->InsertScribedFormula(kNumberAtTheRight, nullptr) ||
        !dynamic_cast<Editor::FormulaObject*>(layout_->GetActiveObject())) {
        InsertTeXFormula(tex);
        return;
    }
    BuildTeXFormula(tex);
    // From the formula's end into the number beside it, whose text is replaced.
    layout_->MoveCaretRight(0, 0, 0);
    layout_->MoveCaretHome(0, 0, 0);
    layout_->MoveCaretEnd(1, 0, 0);
    layout_->Delete(nullptr, nullptr);
    for (char16_t ch : number) layout_->TypeChar(ch, 0, 0, 1, nullptr, nullptr);
    layout_->MoveCaretRight(0, 0, 0);
    atLineStart_ = false;
}

void HTMLConverter2::BuildTeXFormula(std::u16string_view tex) {
    auto* formula = dynamic_cast<Editor::FormulaObject*>(layout_->GetActiveObject());
    std::u16string source(tex);
    int32_t position = 0;
    ParseTeX(source, position, kTeXPrepare);
    position = 0;
    if (!ParseTeX(source, position, kTeXBuild)) NoteOmission(kFormulaNotRead + Excerpt(tex));
    // A build that failed, or that a stray closing keyword ended inside an element, leaves the
    // caret inside the formula: it goes to the formula's end first, so that leaving it leaves it.
    if (formula && layout_->GetActiveObject() == formula) formula->CaretToEnd();
}

void HTMLConverter2::LeaveTeXFormula() {
    if (layout_->IsRightToLeft()) {
        layout_->MoveCaretHome(0, 0, 0);
        layout_->MoveCaretLeft(0, 0);
    } else {
        layout_->MoveCaretRight(0, 0, 0);
    }
}

void HTMLConverter2::EnsureTeXFormula() {
    if (!layout_) return;
    Editor::ExtObject* active = layout_->GetActiveObject();
    if (active && active->GetType() == Editor::kFormulaObject) return;
    if (layout_->HasSelection(0)) layout_->Delete(nullptr, nullptr);
    layout_->InsertFormula(0, nullptr);
}

bool HTMLConverter2::TeXRowHasRoom() {
    auto* formula = dynamic_cast<Editor::FormulaObject*>(layout_->GetActiveObject());
    const auto* row = formula ? dynamic_cast<const MESequence*>(
                                    formula->GetRootRow()->GetActiveOfType(ElementType::kSequence))
                              : nullptr;
    if (!row || row->GetCount() < ElementLimits::kMaxRowChildren) return true;
    texFault_ = TeXFault::kRowFull;
    return false;
}

void HTMLConverter2::InsertMEObject(MEObjectParameter request) {
    if (!layout_) return;
    EnsureTeXFormula();
    if (!TeXRowHasRoom()) return;
    if (request.TypeCode == ElementType::kSymbol) {
        // The typing call's second argument is the bidirectional level a character takes in
        // text: the descriptor's inverse flag, which formulas ignore, must never make a
        // right-to-left character of a symbol that reaches text.
        layout_->TypeChar(request.WChar, 0, request.SpecChar, 1, nullptr, nullptr);
        return;
    }
    layout_->InsertMEObject(std::move(request), nullptr);
}

void HTMLConverter2::TypeTeXChar(char16_t ch) {
    if (!layout_) return;
    EnsureTeXFormula();
    if (!TeXRowHasRoom()) return;
    layout_->TypeChar(ch, 0, 0, 1, nullptr, nullptr);
}

void HTMLConverter2::InsertTeXSymbol(char16_t ch, int style) {
    MEObjectParameter request(ElementType::kSymbol);
    request.WChar = ch;
    request.SpecChar = style;
    request.Inv = 0;
    InsertMEObject(std::move(request));
}

// Where the caret stands in the root row of the formula being built: its index and the row's
// count; false when it stands inside an element of the row, or no formula is being built.
bool HTMLConverter2::TeXCaretInRootRow(int* index, int* count) {
    auto* formula =
        layout_ ? dynamic_cast<Editor::FormulaObject*>(layout_->GetActiveObject()) : nullptr;
    if (!formula) return false;
    const MESequence& root = *formula->GetRootRow();
    *index = root.GetCaret();
    *count = root.GetCount();
    const MEObject* at = *index < *count ? root.GetAt(*index) : nullptr;
    return !(at && dynamic_cast<const MECompound*>(at) && at->GetCaret() != 0);
}

void HTMLConverter2::StepTeXCaret(TeXStep step, int count) {
    if (!layout_) return;
    for (int i = 0; i < count; ++i) {
        // A step meant to leave an element that is not there (a stray "\right") would leave the
        // formula instead, and what follows would be typed into the text around it.
        int index = 0;
        int size = 0;
        if (!TeXCaretInRootRow(&index, &size)) {
            if (!dynamic_cast<Editor::FormulaObject*>(layout_->GetActiveObject())) return;
        } else if (step != TeXStep::kLeft ? step != TeXStep::kRight || index == size : index == 0) {
            return;
        }
        switch (step) {
            case TeXStep::kRight:
                layout_->MoveCaretRight(0, 0, 0);
                break;
            case TeXStep::kLeft:
                layout_->MoveCaretLeft(0, 0);
                break;
            case TeXStep::kUp:
                layout_->MoveCaretUp(nullptr, 0);
                break;
            case TeXStep::kDown:
                layout_->MoveCaretDown(nullptr, 0);
                break;
        }
    }
}
