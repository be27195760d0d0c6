#include "convert/HTMLConverter2.h"
#include "formula/elements/MEFraction.h"
#include "formula/elements/MEIndex.h"
#include "formula/elements/MENRoot.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MEPowerIndex.h"
#include "formula/elements/MERoot.h"
#include "formula/elements/MEUpDownSequence.h"
#include "formula/row/MESequence.h"

// Fractions, scripts, roots and rows stacked above and below.

void HTMLConverter2::WriteTeXFraction(const MEFraction& fraction) {
    WriteString(u"\\frac");
    WriteTeXGroup(fraction.Numerator());
    WriteTeXGroup(fraction.Denominator());
}

void HTMLConverter2::WriteTeXPower(const MEPower& power) {
    WriteTeXExponent(power.Exponent());
}

void HTMLConverter2::WriteTeXIndex(const MEIndex& index) {
    WriteString(u"_");
    WriteTeXGroup(index.Index());
}

void HTMLConverter2::WriteTeXPowerIndex(const MEPowerIndex& scripts) {
    // Read back, a script joins an index or a power before it into one element with both: after
    // an index the subscript goes first, so that the superscript joins it and not that index.
    const bool subscriptFirst = texAfterIndex_;
    if (subscriptFirst) {
        WriteString(u"_");
        WriteTeXGroup(scripts.Index());
    }
    WriteString(u"^");
    WriteTeXGroup(scripts.Exponent());
    if (!subscriptFirst) {
        WriteString(u"_");
        WriteTeXGroup(scripts.Index());
    }
}

void HTMLConverter2::WriteTeXRoot(const MERoot& root) {
    WriteString(u"\\sqrt");
    WriteTeXGroup(root.Radicand());
}

void HTMLConverter2::WriteTeXNRoot(const MENRoot& root) {
    WriteString(u"\\sqrt[");
    WriteTeXSequence(root.Degree());
    WriteString(u"]");
    WriteTeXGroup(root.Radicand());
}

void HTMLConverter2::WriteTeXUpDownSequence(const MEUpDownSequence& stacked) {
    const uint16_t style = stacked.GetStyle();
    if (style & MEUpDownSequence::kUpper) {
        WriteString(u"\\overset");
        WriteTeXGroup(stacked.UpperRow());
        WriteString(u"{");
    }
    if (style & MEUpDownSequence::kLower) {
        WriteString(u"\\underset");
        WriteTeXGroup(stacked.LowerRow());
        WriteString(u"{");
    }
    WriteTeXSequence(stacked.MainRow());
    if (style & MEUpDownSequence::kLower) WriteString(u"}");
    if (style & MEUpDownSequence::kUpper) WriteString(u"}");
}
