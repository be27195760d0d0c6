/*
 * Turns the fenced and stacked parts of a formula into LaTeX by writing an opening, the content
 * and the matching closing in output order. Content goes through WriteTeXGroup, cell by cell where
 * there are several. Systems and lines share WriteTeXRows, whose flag decides whether the rows
 * bring their own array environment or sit in one the caller has opened; matrices run their own
 * loop over rows and columns.
 */
#include <algorithm>
#include <string>

#include "convert/HTMLConverter2.h"
#include "formula/elements/MEAbs.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MELines.h"
#include "formula/elements/MEMatrix.h"
#include "formula/elements/MESystem.h"
#include "formula/frame/MECellArray.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"

// Brackets, bars, systems, matrices and lines.

namespace {

// The delimiter of one side, by the kind's shape bits in the order they take precedence.
std::u16string_view Delimiter(uint16_t kind, bool left) {
    // TeX requires every \left to have its \right, so a hidden side still gets the empty delimiter
    // ".".
    if (!(kind & (left ? MEBrackets::kLeftShown : MEBrackets::kRightShown))) return u".";
    if (kind & MEBrackets::kBar) return u"|";
    if (kind & MEBrackets::kSquare) return left ? u"[" : u"]";
    if (kind & MEBrackets::kCurly) return left ? u"\\{" : u"\\}";
    if (kind & MEBrackets::kAngle) return left ? u"<" : u">";
    return left ? u"(" : u")";
}

}  // namespace

void HTMLConverter2::WriteTeXBrackets(const MEBrackets& brackets) {
    WriteString(u"\\left");
    WriteString(Delimiter(brackets.GetKind(), true));
    WriteTeXGroup(brackets.GetContent());
    WriteString(u"\\right");
    WriteString(Delimiter(brackets.GetKind(), false));
}

void HTMLConverter2::WriteTeXAbs(const MEAbs& abs) {
    WriteString(u"\\left|");
    WriteTeXGroup(abs.Content());
    WriteString(u"\\right|");
}

void HTMLConverter2::WriteTeXRows(const MECellArray& rows, bool asArray) {
    // An array has one column to a row: "l" once per row.
    if (asArray) {
        WriteString(u"\\begin{array}{");
        // A negative count cast to size_t would ask for a huge string, hence the floor at 0. Three
        // rows give "lll".
        WriteString(std::u16string(static_cast<size_t>(std::max(rows.GetCellCount(), 0)), u'l'));
        WriteString(u"}");
    }
    for (int i = 0; i < rows.GetCellCount(); ++i) {
        // The break goes between rows, so three rows get two and no empty row follows the last.
        if (i > 0) WriteString(u"\\\\");
        WriteString(u" ");
        WriteTeXGroup(*rows.GetCellAt(i));
        WriteString(u" ");
    }
    if (asArray) WriteString(u"\\end{array}");
}

void HTMLConverter2::WriteTeXSystem(const MESystem& system) {
    // cases draws its own left brace; other types need an explicit "[" around an array, closed by
    // the invisible "\right.".
    if (system.GetType() == ElementType::kSystem) {
        WriteString(u"\\begin{cases}");
        WriteTeXRows(system, false);
        WriteString(u"\\end{cases}");
        return;
    }
    WriteString(u"\\left[");
    WriteTeXRows(system, true);
    WriteString(u"\\right.");
}

void HTMLConverter2::WriteTeXLines(const MELines& lines) {
    // "aligned" reads back as lines; an array with its column letters would read back as a
    // matrix.
    WriteString(u"\\begin{aligned}");
    // aligned takes no column argument, so the rows go in bare.
    WriteTeXRows(lines, false);
    WriteString(u"\\end{aligned}");
}

void HTMLConverter2::WriteTeXMatrix(const MEMatrix& matrix) {
    const std::u16string_view environment = matrix.HasBrackets() ? u"pmatrix" : u"matrix";
    WriteString(u"\\begin{");
    WriteString(environment);
    WriteString(u"}");
    for (int r = 0; r < matrix.GetRowCount(); ++r) {
        if (r > 0) WriteString(u"\\\\");
        WriteString(u" ");
        for (int c = 0; c < matrix.GetColumnCount(); ++c) {
            if (c > 0) WriteString(u"& ");
            // A null cell writes nothing, but its "&" is already out, so later cells keep their
            // columns.
            if (const MESequence* cell = matrix.GetCell(r, c)) WriteTeXGroup(*cell);
            WriteString(u" ");
        }
    }
    WriteString(u"\\end{");
    WriteString(environment);
    WriteString(u"}");
}
