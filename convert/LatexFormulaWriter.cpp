#include <algorithm>

#include "convert/HTMLConverter2.h"
#include "document/objects/FormulaObject.h"
#include "formula/elements/MEAbs.h"
#include "formula/elements/MEArrow.h"
#include "formula/elements/MEBigOperator.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEDefFunc.h"
#include "formula/elements/MEFraction.h"
#include "formula/elements/MEIndex.h"
#include "formula/elements/MELimit.h"
#include "formula/elements/MELines.h"
#include "formula/elements/MELogarithm.h"
#include "formula/elements/MEMatrix.h"
#include "formula/elements/MENRoot.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MEPowerIndex.h"
#include "formula/elements/MERoot.h"
#include "formula/elements/MESpecialLogarithm.h"
#include "formula/elements/MESystem.h"
#include "formula/elements/METrigFunc.h"
#include "formula/elements/MEUpDownSequence.h"
#include "formula/elements/MEVector.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/CVFile.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"

namespace {

using ElementWriter = void (*)(HTMLConverter2&, const MEObject&);

// Hands the element to its writer as the class its type code stands for; an element that is not
// of that class is written as an unknown one.
template <class Element, void (HTMLConverter2::*Write)(const Element&)>
void WriteAs(HTMLConverter2& converter, const MEObject& element) {
    if (const auto* e = dynamic_cast<const Element*>(&element)) {
        (converter.*Write)(*e);
    } else {
        converter.WriteString(u" ");
    }
}

void WriteNothing(HTMLConverter2&, const MEObject&) {}

void WriteUnknown(HTMLConverter2& converter, const MEObject&) {
    converter.WriteString(u" ");
}

struct WriterEntry {
    int first;
    int last;
    ElementWriter write;
};

using C = HTMLConverter2;
namespace T = ElementType;

// The writer of every type code; the rows (14) and every code outside the table are a space.
constexpr WriterEntry kWriters[] = {
    {T::kFraction, T::kFractionAtDenominator, &WriteAs<MEFraction, &C::WriteTeXFraction>},
    {T::kPower, T::kPower, &WriteAs<MEPower, &C::WriteTeXPower>},
    {T::kIndex, T::kIndex, &WriteAs<MEIndex, &C::WriteTeXIndex>},
    {T::kPowerIndex, T::kPowerIndex, &WriteAs<MEPowerIndex, &C::WriteTeXPowerIndex>},
    {T::kRoot, T::kRoot, &WriteAs<MERoot, &C::WriteTeXRoot>},
    {T::kNRoot, T::kNRoot, &WriteAs<MENRoot, &C::WriteTeXNRoot>},
    {T::kBrackets, T::kBrackets, &WriteAs<MEBrackets, &C::WriteTeXBrackets>},
    {T::kAbs, T::kAbs, &WriteAs<MEAbs, &C::WriteTeXAbs>},
    {T::kSystem, T::kSystemBracket, &WriteAs<MESystem, &C::WriteTeXSystem>},
    {T::kMatrix, T::kMatrix, &WriteAs<MEMatrix, &C::WriteTeXMatrix>},
    {T::kSeriesTable, T::kSeriesTable, &WriteNothing},
    {T::kSymbol, T::kSymbol, &WriteAs<MESymbol, &C::WriteTeXSymbol>},
    {T::kLogarithm, T::kLogarithm, &WriteAs<MELogarithm, &C::WriteTeXLogarithm>},
    {T::kLog, T::kLn, &WriteAs<MESpecLogarithm, &C::WriteTeXSpecLogarithm>},
    {T::kSin, T::kArccsc, &WriteAs<METrigFunc, &C::WriteTeXTrigFunction>},
    {T::kDefFunc, T::kDefFunc, &WriteAs<MEDefFunc, &C::WriteTeXUserFunction>},
    {T::kLimit, T::kLimit, &WriteAs<MELimit, &C::WriteTeXLimit>},
    {T::kSumma, T::kSumma, &WriteAs<MEBigOperator, &C::WriteTeXSum>},
    {T::kInterUnion, T::kInterUnion, &WriteAs<MEBigOperator, &C::WriteTeXBigOperator>},
    {T::kIntegral, T::kIntegral, &WriteAs<MEBigOperator, &C::WriteTeXIntegral>},
    {T::kVector, T::kVector, &WriteAs<MEVector, &C::WriteTeXVector>},
    {T::kArrow, T::kArrow, &WriteAs<MEArrow, &C::WriteTeXArrow>},
    {T::kUpDownSequence, T::kUpDownSequence,
     &WriteAs<MEUpDownSequence, &C::WriteTeXUpDownSequence>},
    {T::kLines, T::kLines, &WriteAs<MELines, &C::WriteTeXLines>},
};

bool IsScript(int type) {
    return type == ElementType::kPower || type == ElementType::kIndex ||
           type == ElementType::kPowerIndex;
}

// The code point of a high and a low surrogate in two plain symbols; 0 for any other two.
char32_t PlainSurrogatePair(const MEObject& first, const MEObject& second) {
    const auto* high = dynamic_cast<const MESymbol*>(&first);
    const auto* low = dynamic_cast<const MESymbol*>(&second);
    if (!high || !low || high->GetStyle() != MESymbol::kStylePlain ||
        low->GetStyle() != MESymbol::kStylePlain)
        return 0;
    const char16_t units[2] = {high->GetCode(), low->GetCode()};
    size_t end = 0;
    const char32_t code = NextCodePoint(std::u16string_view(units, 2), end);
    return end == 2 ? code : 0;
}

ElementWriter WriterOf(int type) {
    for (const WriterEntry& entry : kWriters) {
        if (type >= entry.first && type <= entry.last) return entry.write;
    }
    return &WriteUnknown;
}

}  // namespace

void HTMLConverter2::WriteTeXFormula(const Editor::FormulaObject& formula) {
    if (!stream_) return;
    const int64_t start = stream_->Tell();
    WriteString(u" $");
    const int64_t opened = stream_->Tell();
    WriteTeXSequence(*formula.GetRootRow());
    if (stream_->Tell() == opened) {
        // An empty formula: "$$" would open display math.
        stream_->SeekTo(start);
        stream_->TruncateHere();
        return;
    }
    WriteString(u"$ ");
}

std::u16string HTMLConverter2::FormulaTeX(const Editor::FormulaObject& formula) {
    CVFile* const outer = stream_;
    const int32_t outerDialect = texDialect_;
    MemoryStream tex;
    stream_ = &tex;
    texDialect_ = 0;
    WriteTeXSequence(*formula.GetRootRow());
    stream_ = outer;
    texDialect_ = outerDialect;
    const std::vector<uint8_t>& bytes = tex.Data();
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return units;
}

void HTMLConverter2::WriteTeXSequence(const MESequence& row) {
    for (int i = 0; i < row.GetCount(); ++i) {
        const MEObject& child = *row.GetAt(i);
        if (i + 1 < row.GetCount()) {
            // A character beyond the basic plane stands in two plain symbols.
            if (const char32_t pair = PlainSurrogatePair(child, *row.GetAt(i + 1))) {
                WriteTeXCharacter(pair);
                ++i;
                continue;
            }
        }
        const int previous = i > 0 ? row.GetAt(i - 1)->GetType() : 0;
        // A script after a script has a base of its own, as TeX allows no double script.
        if (IsScript(previous) && IsScript(child.GetType())) WriteString(u"{}");
        texAfterIndex_ = previous == ElementType::kIndex;
        WriterOf(child.GetType())(*this, child);
    }
}

void HTMLConverter2::WriteTeXGroup(const MESequence& row) {
    // An empty row is a group of a blank: the TeX reader takes an empty group for a missing
    // argument, which would fail the formula, and TeX shows both alike.
    if (row.GetCount() == 0) {
        WriteString(u"{ }");
        return;
    }
    WriteString(u"{");
    WriteTeXSequence(row);
    WriteString(u"}");
}

void HTMLConverter2::WriteTeXExponent(const MESequence& exponent) {
    bool onlyPrimes = true;
    for (int i = 0; i < exponent.GetCount() && onlyPrimes; ++i) {
        const auto* symbol = dynamic_cast<const MESymbol*>(exponent.GetAt(i));
        onlyPrimes = symbol && symbol->GetStyle() == MESymbol::kStylePrime;
    }
    // Primes follow their base directly: f'' rather than f^{''}.
    if (onlyPrimes) {
        WriteTeXSequence(exponent);
        return;
    }
    WriteString(u"^");
    WriteTeXGroup(exponent);
}

void HTMLConverter2::WriteTeXOwnCommand(std::u16string_view command, std::u16string_view definition,
                                        std::u16string_view standard) {
    // Only the LaTeX document has a preamble to define it in.
    if (texDialect_ != 1) {
        WriteString(standard);
        return;
    }
    WriteString(command);
    if (std::find(texDefinitions_.begin(), texDefinitions_.end(), definition) ==
        texDefinitions_.end()) {
        texDefinitions_.push_back(definition);
    }
}
