#include <string>

#include "convert/HTMLConverter2.h"
#include "convert/TexLimits.h"
#include "document/flow/Layout.h"
#include "document/objects/FormulaObject.h"
#include "formula/glyphs/FontAttributeMask.h"

// Where a TeX formula enters the document: a formula object inserted at the caret (or beside its
// number), built by a prepare pass and then the build pass, and left; what does not read whole is
// noted as an omission of the reading.

namespace {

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
    if (table_.inside) FitFormulaToTableCell(&savedFont, &savedColor, kAllFontAttributes);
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
