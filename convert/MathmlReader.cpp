// The MathML reader: inside the HTML reader's second pass, MathML drives the caret through a
// formula object as typing would. A few elements insert structures (root, fraction, scripts,
// absolute value, systems); the characters of all others are typed where the caret is.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "convert/HTMLConverter2.h"
#include "convert/HtmlReaderLimits.h"
#include "convert/HtmlReaderText.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/LayoutElement.h"
#include "document/objects/FormulaObject.h"
#include "formula/interface/ElementType.h"

namespace {

// Every attribute of the font, and the colour.
constexpr int kAllFormatFields = -1;

// The presentation elements of MathML, in ascending order for bisection.
constexpr std::u16string_view kMathMLElements[] = {
    u"maction",       u"maligngroup", u"malignmark", u"math",       u"menclose",   u"merror",
    u"mfenced",       u"mfrac",       u"mglyph",     u"mi",         u"mlabeledtr", u"mlongdiv",
    u"mmultiscripts", u"mn",          u"mo",         u"mover",      u"mpadded",    u"mphantom",
    u"mprescripts",   u"mroot",       u"mrow",       u"ms",         u"mscarries",  u"mscarry",
    u"msgroup",       u"msline",      u"mspace",     u"msqrt",      u"msrow",      u"mstack",
    u"mstyle",        u"msub",        u"msubsup",    u"msup",       u"mtable",     u"mtd",
    u"mtext",         u"mtr",         u"munder",     u"munderover",
};

}  // namespace

bool IsMathMLElement(std::u16string_view name) {
    return std::binary_search(std::begin(kMathMLElements), std::end(kMathMLElements), name);
}

void HTMLConverter2::InsertMathElement(int typeCode) {
    InsertMEObject(MEObjectParameter(typeCode));
}

void HTMLConverter2::OnMathTag() {
    // A formula inside a formula is read as part of it.
    if (mathML_.insideMath) return;
    BreakHTMLBlock();
    layout_->InsertFormula(0, nullptr);
    if (table_.inside) FitFormulaToTableCell(&formulaFont_, &formulaColor_, kAllFormatFields);
    mathML_.insideMath = true;
}

void HTMLConverter2::OnMathMLStart(const std::u16string& name) {
    std::vector<MathMLData::MathMLObj>& stack = mathML_.elements;
    // The row or the cell of a matrix goes to its place before it is pushed.
    if ((name == u"mtr" || name == u"mlabeledtr") && !stack.empty() && stack.back().matrix) {
        OnMatrixRow(stack.back());
    } else if (name == u"mtd" && stack.size() >= 2 && stack[stack.size() - 2].matrix) {
        OnMatrixCell(stack[stack.size() - 2]);
    }
    stack.push_back({name, 0});
    if (name == u"msqrt") {
        InsertMathElement(ElementType::kRoot);
    } else if (name == u"mfrac") {
        InsertMathElement(ElementType::kFraction);
    } else if (name == u"mtable" && (mathML_.lastChar == u'{' || mathML_.lastChar == u'[')) {
        // The brace typed just before becomes the system's own.
        layout_->Backspace(nullptr, nullptr);
        InsertMathElement(mathML_.lastChar == u'{' ? ElementType::kSystem
                                                   : ElementType::kSystemBracket);
        layout_->Delete(nullptr, nullptr);
    } else if (name == u"mtable") {
        // Any other table is a matrix, its rows and cells kept apart inside the formula.
        MEObjectParameter matrix(ElementType::kMatrix);
        matrix.Rows = 1;
        matrix.Columns = 1;
        InsertMEObject(std::move(matrix));
        stack.back().matrix = true;
    }
}

void HTMLConverter2::SkipMathAnnotation(const std::u16string& name) {
    // The TeX or the content markup that pages put beside the formula would type it twice.
    const std::u16string end = u"</" + name;
    for (size_t at = htmlSource_.find(u"</", static_cast<size_t>(readPosition_));
         at != std::u16string::npos && at < static_cast<size_t>(sourceLength_);
         at = htmlSource_.find(u"</", at + 2)) {
        if (LowerAscii(std::u16string_view(htmlSource_).substr(at, end.size())) != end) continue;
        const size_t after = at + end.size();
        // "</annotation-xml>" is no end of an "annotation".
        if (after < htmlSource_.size() && htmlSource_[after] != u'>' &&
            !IsHtmlSpace(htmlSource_[after]))
            continue;
        const size_t close = htmlSource_.find(u'>', after);
        if (close == std::u16string::npos) return;
        readPosition_ = static_cast<int32_t>(close + 1);
        return;
    }
}

void HTMLConverter2::OnMatrixRow(MathMLData::MathMLObj& table) {
    table.cells = 0;
    // Rows beyond the largest matrix go on filling the last row.
    if (table.rows++ == 0 || table.rows > HtmlReaderLimits::kMaxMathTableLines) return;
    layout_->RunTableCommand(Editor::kAppendRowCommand, nullptr);
    layout_->MoveCaretDown(nullptr, 0);
    for (; table.column > 0; --table.column) layout_->MoveCaretLeft(0, 0);
}

void HTMLConverter2::OnMatrixCell(MathMLData::MathMLObj& table) {
    // The first cell of a row is where the caret stands; a cell beyond the widest matrix adds
    // its content to the cell the caret is in.
    if (table.cells++ == 0 || table.column + 1 >= HtmlReaderLimits::kMaxTableColumns) return;
    if (table.column + 1 >= table.columns) {
        layout_->RunTableCommand(Editor::kAppendColumnCommand, nullptr);
        ++table.columns;
    }
    layout_->MoveCaretRight(0, 0, 0);
    ++table.column;
}

int HTMLConverter2::OnMathChar(char16_t ch) {
    if (ch > 0x20) mathML_.lastChar = ch;
    if (ch == u')') {
        layout_->MoveCaretRight(0, 0, 0);
        return 1;
    }
    if (ch == u'|') {
        if (mathML_.barCount % 2 == 0) {
            layout_->InsertMEObject(MEObjectParameter(ElementType::kAbs), nullptr);
        } else {
            layout_->MoveCaretRight(0, 0, 0);
        }
        // Odd and even is all that counts.
        mathML_.barCount = (mathML_.barCount + 1) % 2;
        return 1;
    }
    return 0;
}

void HTMLConverter2::OnMathMLEnd(const std::u16string& endTag) {
    const std::u16string name = endTag.substr(1);
    if (name == u"msqrt" || name == u"mfrac" || name == u"msup" || name == u"msub") {
        layout_->MoveCaretRight(0, 0, 0);
    } else if (name == u"mtable" && !mathML_.elements.empty() && mathML_.elements.back().matrix) {
        // From the cell the caret is in to the last of its row, and out of the matrix.
        const MathMLData::MathMLObj& table = mathML_.elements.back();
        for (int32_t i = table.column; i < table.columns; ++i) layout_->MoveCaretRight(0, 0, 0);
    } else if (name == u"mtable") {
        // The empty line its last row left.
        layout_->Backspace(nullptr, nullptr);
        layout_->MoveCaretRight(0, 0, 0);
    }
    std::vector<MathMLData::MathMLObj>& stack = mathML_.elements;
    if (stack.empty()) return;
    stack.pop_back();
    if (stack.empty()) return;
    MathMLData::MathMLObj& parent = stack.back();
    if (parent.name == u"mtable" && !parent.matrix) {
        // The child count of a table counts its lines.
        if (parent.childCount < HtmlReaderLimits::kMaxMathTableLines) {
            layout_->NewParagraph(nullptr, 1, nullptr);
            ++parent.childCount;
        }
        return;
    }
    if (parent.childCount != 0) return;
    if (parent.name == u"mfrac") {
        layout_->MoveCaretDown(nullptr, 0);
    } else if (parent.name == u"msup") {
        InsertMathElement(ElementType::kPower);
    } else if (parent.name == u"msub") {
        InsertMathElement(ElementType::kIndex);
    } else {
        return;
    }
    parent.childCount = 1;
}

void HTMLConverter2::OnMathEndTag() {
    if (!mathML_.insideMath) return;
    LeaveFormula();
    if (table_.inside) {
        layout_->SetCharFormat(&formulaFont_, &formulaColor_, kAllFormatFields, 0, 1, nullptr);
    }
    mathML_ = MathMLData{};
    atLineStart_ = false;
}

void HTMLConverter2::LeaveFormula() {
    // An element left open leaves the caret inside the formula: it goes to the formula's end
    // first, so that leaving it leaves it.
    auto* formula = dynamic_cast<Editor::FormulaObject*>(layout_->GetActiveObject());
    if (formula) formula->CaretToEnd();
    if (layout_->IsRightToLeft()) {
        layout_->MoveCaretHome(0, 0, 0);
        layout_->MoveCaretLeft(0, 0);
    } else {
        layout_->MoveCaretRight(0, 0, 0);
    }
}
