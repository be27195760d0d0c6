#include <utility>

#include "convert/HTMLConverter2.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/objects/FormulaObject.h"
#include "formula/frame/MECompound.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"

// How the TeX parser builds: a formula object at the caret, then elements, symbols and caret
// steps through the layout, as the keyboard would make them. The parser and its constructs build
// through these alone.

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
