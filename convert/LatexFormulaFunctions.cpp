#include <algorithm>
#include <string>

#include "convert/HTMLConverter2.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEDefFunc.h"
#include "formula/elements/MELimit.h"
#include "formula/elements/MELogarithm.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MESpecialLogarithm.h"
#include "formula/elements/METrigFunc.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/Utf16.h"

// Logarithms, trigonometric functions, user functions and limits.

namespace {

struct TrigName {
    std::u16string_view command;
    // For a command standard LaTeX lacks: the preamble line that defines it, and what a frame
    // without that line is given instead. Empty for the others.
    std::u16string_view definition;
    std::u16string_view standard;
};

// By type code from the sine on.
constexpr TrigName kTrigNames[] = {
    {u"\\sin", {}, {}},
    {u"\\cos", {}, {}},
    {u"\\tan", {}, {}},
    {u"\\cot", {}, {}},
    {u"\\sec", {}, {}},
    {u"\\csc", {}, {}},
    {u"\\arcsin", {}, {}},
    {u"\\arccos", {}, {}},
    {u"\\arctan", {}, {}},
    {u"\\arccot", u"\\providecommand{\\arccot}{\\operatorname{arccot}}", u"\\operatorname{arccot}"},
    {u"\\arcsec", u"\\providecommand{\\arcsec}{\\operatorname{arcsec}}", u"\\operatorname{arcsec}"},
    {u"\\arccsc", u"\\providecommand{\\arccsc}{\\operatorname{arccsc}}", u"\\operatorname{arccsc}"},
};
static_assert(std::size(kTrigNames) == ElementType::kArccsc - ElementType::kSin + 1);

bool IsCommandName(std::u16string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

struct TwoWordOperator {
    std::u16string_view name;
    std::u16string_view command;
};
constexpr TwoWordOperator kTwoWordOperators[] = {
    {u"lim sup", u"\\limsup"},
    {u"lim inf", u"\\liminf"},
};

// Whether the row holds exactly the text, in plain symbols.
bool RowSpells(const MESequence& row, std::u16string_view text) {
    if (row.GetCount() != static_cast<int>(text.size())) return false;
    for (int i = 0; i < row.GetCount(); ++i) {
        const auto* symbol = dynamic_cast<const MESymbol*>(row.GetAt(i));
        if (!symbol || symbol->GetStyle() != MESymbol::kStylePlain ||
            symbol->GetCode() != text[static_cast<size_t>(i)])
            return false;
    }
    return true;
}

// The row a function's argument text stands in: the row itself, or the content of its brackets.
const MESequence* ArgumentRow(const MEObject& argument) {
    if (const auto* brackets = dynamic_cast<const MEBrackets*>(&argument)) {
        return &brackets->GetContent();
    }
    return dynamic_cast<const MESequence*>(&argument);
}

}  // namespace

void HTMLConverter2::WriteTeXOperatorName(std::u16string_view name) {
    WriteString(u"\\operatorname{");
    for (size_t i = 0; i < name.size();) WriteTeXCharacter(NextCodePoint(name, i));
    WriteString(u"}");
}

void HTMLConverter2::WriteTeXFunctionExponent(const MENamedFunction& function) {
    const MESequence& exponent = function.GetPower().Exponent();
    if (exponent.GetCount() > 0) WriteTeXExponent(exponent);
}

void HTMLConverter2::WriteTeXLogarithm(const MELogarithm& logarithm) {
    WriteString(u"\\log");
    WriteTeXFunctionExponent(logarithm);
    WriteString(u"_");
    WriteTeXGroup(logarithm.GetBase());
    WriteTeXGroup(logarithm.GetArgument().GetContent());
}

void HTMLConverter2::WriteTeXSpecLogarithm(const MESpecLogarithm& logarithm) {
    // The name comes from the notation or from a stored formula: only a plain word is safe to
    // write as a command.
    const std::u16string name = logarithm.GetNameInfo().name;
    if (IsCommandName(name)) {
        WriteString(u"\\");
        WriteString(name);
    } else {
        WriteTeXOperatorName(name);
    }
    WriteTeXFunctionExponent(logarithm);
    if (const MESequence* argument = ArgumentRow(logarithm.GetArgument())) {
        WriteTeXGroup(*argument);
    }
}

void HTMLConverter2::WriteTeXTrigFunction(const METrigFunc& function) {
    const int index = function.GetType() - ElementType::kSin;
    if (texDialect_ == 2 || index < 0 || index >= static_cast<int>(std::size(kTrigNames))) {
        WriteTeXOperatorName(function.GetNameInfo().name);
    } else if (kTrigNames[index].definition.empty()) {
        WriteString(kTrigNames[index].command);
    } else {
        WriteTeXOwnCommand(kTrigNames[index].command, kTrigNames[index].definition,
                           kTrigNames[index].standard);
    }
    WriteTeXFunctionExponent(function);
    WriteTeXGroup(function.GetArgument());
    WriteString(u" ");
}

void HTMLConverter2::WriteTeXUserFunction(const MEDefFunc& function) {
    // A name of two words is one of the named operators that show so, whose blank "\\mathrm"
    // would lose; in braces, so that a script after it stays the function's.
    if (!function.HasArgument()) {
        for (const TwoWordOperator& op : kTwoWordOperators) {
            if (RowSpells(function.Name(), op.name)) {
                WriteString(u"{");
                WriteString(op.command);
                WriteString(u"}");
                return;
            }
        }
    }
    WriteString(u"\\mathrm");
    WriteTeXGroup(function.Name());
    if (function.HasArgument()) WriteTeXGroup(function.Argument());
}

void HTMLConverter2::WriteTeXLimit(const MELimit& limit) {
    WriteString(u"\\lim\\limits_");
    WriteTeXGroup(limit.LowerRow());
    WriteTeXGroup(limit.Body());
}
