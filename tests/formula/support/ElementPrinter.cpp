/*
 * Turns an element tree into the text that tests compare. Print picks the form by the element's
 * dynamic type, and rows and compound elements call it again for their children. A flag passed
 * down says whether the element lies on the caret path, so marks appear along that path only.
 * CaretPath walks the same path as numbers and shares PathEntersChild with the row printer, which
 * keeps the two notations in agreement.
 */
#include "support/ElementPrinter.h"

#include <cstdio>

#include "formula/elements/MEArrow.h"
#include "formula/elements/MEBigOperator.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MELogarithm.h"
#include "formula/elements/MENamedFunction.h"
#include "formula/elements/MESystem.h"
#include "formula/elements/MEUpDownSequence.h"
#include "formula/elements/MEVector.h"
#include "formula/frame/MECellGrid.h"
#include "formula/frame/MECompound.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/Utf16.h"

namespace formulatest {

namespace {

std::string PrintSymbol(const MESymbol& symbol) {
    std::string out;
    if (symbol.GetCode() == MESymbol::kLineBreak) {
        out = "\\r";
    } else if (symbol.GetCode() != 0) {
        out = Utf16ToUtf8(std::u16string(1, symbol.GetCode()));
    }
    if (symbol.GetStyle() != MESymbol::kStylePlain) {
        out += '{';
        out += std::to_string(symbol.GetStyle());
        out += '}';
    }
    return out;
}

// Declared ahead because the printers for rows and compound elements recurse through it.
std::string Print(const MEObject& element, bool onCaretPath);

// Whether the caret path goes on into the element rather than standing before it.
bool PathEntersChild(const MEObject* child) {
    // A null child counts as not entered, so a caret with no element at its index still gets its
    // mark.
    if (!child) return false;
    if (dynamic_cast<const MESequence*>(child)) return true;
    // Caret 0 of a compound element means before it, so the path ends in the row that holds it.
    return dynamic_cast<const MECompound*>(child) && child->GetCaret() != 0;
}

std::string PrintCompound(const MECompound& element, bool onCaretPath) {
    std::string out(1, static_cast<char>(element.Shape().tag));
    auto hex = [&out](unsigned v) {
        char text[8];
        std::snprintf(text, sizeof text, "%X", v);
        out += text;
    };
    if (const auto* brackets = dynamic_cast<const MEBrackets*>(&element)) hex(brackets->GetKind());
    if (const auto* op = dynamic_cast<const MEBigOperator*>(&element)) hex(op->GetStyle());
    if (const auto* vector = dynamic_cast<const MEVector*>(&element)) hex(vector->GetKind());
    if (const auto* arrow = dynamic_cast<const MEArrow*>(&element)) hex(arrow->GetStyle());
    if (const auto* rows = dynamic_cast<const MEUpDownSequence*>(&element)) hex(rows->GetStyle());
    if (const auto* system = dynamic_cast<const MESystem*>(&element)) {
        out += std::to_string(system->GetForm());
    }
    // The logarithm is tested first and ends the chain, so its name is never printed, with or
    // without the "d".
    if (const auto* log = dynamic_cast<const MELogarithm*>(&element)) {
        if (log->GetDutchFlag() != 0) out += "d";
    } else if (const auto* function = dynamic_cast<const MENamedFunction*>(&element)) {
        out += '"' + Utf16ToUtf8(function->GetName()) + '"';
    }
    out += "(";
    const auto* grid = dynamic_cast<const MECellGrid*>(&element);
    // An element with a row array tells its own part count; the others have a fixed number in
    // their shape, read through the three part getters below.
    const int count = element.Shape().rowArray ? element.GetPartCount() : element.Shape().parts;
    for (int i = 0; i < count; ++i) {
        // With two columns, parts 1 and 3 follow a comma and part 2 a semicolon, which gives
        // "a,b;c,d".
        if (i > 0) out += grid && i % grid->GetColumnCount() == 0 ? ";" : ",";
        const MEObject* part = element.Shape().rowArray ? element.GetPart(i + 1)
                               : i == 0                 ? element.FirstPart()
                               : i == 1                 ? element.SecondPart()
                                                        : element.ThirdPart();
        // The active part is found by comparing pointers, so the caret's part number need not
        // match the storage order. At caret 0 no part is active.
        const bool active =
            onCaretPath && element.GetCaret() != 0 && element.GetPart(element.GetCaret()) == part;
        out += Print(*part, active);
    }
    return out + ")";
}

std::string PrintRow(const MESequence& row, bool onCaretPath) {
    const int caret = row.GetCaret();
    const int anchor = row.GetAnchor();
    // Marks for the gap before child i. The anchor shows only where it differs from the caret, and
    // the caret only where the path does not go on into the child.
    auto marks = [&](int i) {
        std::string m;
        if (!onCaretPath) return m;
        if (anchor == i && anchor != caret) m += "^";
        if (caret == i && !PathEntersChild(row.GetAt(i))) m += "|";
        return m;
    };
    std::string out = "S[";
    // Runs one past the last child, since the caret or anchor may stand at the end.
    for (int i = 0; i <= row.GetCount(); ++i) {
        const std::string m = marks(i);
        // A mark takes the place of the comma. For a and b with anchor 0 and caret 2, the gaps
        // give "^", "," and "|", so the row reads "S[^a,b|]".
        if (i > 0 && i < row.GetCount() && m.empty()) out += ",";
        out += m;
        if (i < row.GetCount()) out += Print(*row.GetAt(i), onCaretPath && i == caret);
    }
    return out + "]";
}

std::string Print(const MEObject& element, bool onCaretPath) {
    if (const auto* symbol = dynamic_cast<const MESymbol*>(&element)) return PrintSymbol(*symbol);
    if (const auto* row = dynamic_cast<const MESequence*>(&element)) {
        return PrintRow(*row, onCaretPath);
    }
    if (const auto* compound = dynamic_cast<const MECompound*>(&element)) {
        return PrintCompound(*compound, onCaretPath);
    }
    std::string unknown(1, '?');
    unknown += std::to_string(element.GetType());
    return unknown;
}

}  // namespace

std::string PrintElement(const MEObject& element) {
    return Print(element, true);
}

std::string CaretPath(const MEObject& root) {
    std::string out;
    const MEObject* at = &root;
    while (at) {
        if (!out.empty()) out += "/";
        out += std::to_string(at->GetCaret());
        if (const auto* row = dynamic_cast<const MESequence*>(at)) {
            const MEObject* child = row->GetAt(row->GetCaret());
            // Only a row, or a compound element whose caret is not 0, goes on; otherwise the row's
            // index is the last number.
            at = PathEntersChild(child) ? child : nullptr;
            // A row child continues the path without a number of its own; a compound element
            // adds its part, and so does each compound part the path goes on into (the power
            // of a function).
            while (at && !dynamic_cast<const MESequence*>(at)) {
                // The cast relies on everything here that is not a row being a compound element.
                const auto& compound = static_cast<const MECompound&>(*at);
                out += '/';
                out += std::to_string(compound.GetCaret());
                at = compound.GetPart(compound.GetCaret());
                // A nested compound part with its caret at 0 ends the path here. Without this stop
                // the loop would go on to ask it for part 0.
                if (at && !dynamic_cast<const MESequence*>(at) && at->GetCaret() == 0) {
                    out += "/0";
                    at = nullptr;
                }
            }
        } else {
            at = nullptr;
        }
    }
    return out;
}

std::string Box(const MEObject& e) {
    return std::to_string(e.GetX()) + "," + std::to_string(e.GetY()) + " " +
           std::to_string(e.GetWidth()) + "x" + std::to_string(e.GetAscent()) + "+" +
           std::to_string(e.GetDescent());
}

}  // namespace formulatest
