#include "convert/HTMLConverter2.h"
#include "formula/elements/MEBigOperator.h"
#include "formula/elements/MEIntegral.h"
#include "formula/elements/MEInterUnion.h"
#include "formula/row/MESequence.h"

// Sums, products, unions, intersections and integrals: a sign and the tail of limits.

void HTMLConverter2::WriteTeXBigOperatorTail(const MEBigOperator& op) {
    const uint16_t style = op.GetStyle();
    // Only before a limit: the TeX reader takes a bare "\limits" for "\lim".
    if ((style & MEBigOperator::kCentredLimits) &&
        (style & (MEBigOperator::kLowerLimit | MEBigOperator::kUpperLimit)))
        WriteString(u"\\limits");
    if (style & MEBigOperator::kLowerLimit) {
        WriteString(u"_");
        WriteTeXGroup(op.LowerLimit());
    }
    if (style & MEBigOperator::kUpperLimit) {
        WriteString(u"^");
        WriteTeXGroup(op.UpperLimit());
    }
    if (style & MEBigOperator::kBody) WriteTeXGroup(op.Body());
}

void HTMLConverter2::WriteTeXSum(const MEBigOperator& sum) {
    WriteString(u"\\sum");
    WriteTeXBigOperatorTail(sum);
}

void HTMLConverter2::WriteTeXBigOperator(const MEBigOperator& op) {
    const uint16_t style = op.GetStyle();
    const bool second = (style & MEInterUnion::kCoproductSign) != 0;
    if (style & MEInterUnion::kUnionSign) {
        WriteString(second ? u"\\bigcap" : u"\\bigcup");
    } else {
        WriteString(second ? u"\\coprod" : u"\\prod");
    }
    WriteTeXBigOperatorTail(op);
}

void HTMLConverter2::WriteTeXIntegral(const MEBigOperator& integral) {
    const uint16_t style = integral.GetStyle();
    const uint16_t multiple = MEIntegral::kDoubleSign | MEIntegral::kTripleSign;
    if (style & MEIntegral::kContourSign) {
        // No contour sign of several integrals: only the tail is written.
        if (!(style & multiple)) WriteString(u"\\oint");
    } else if (style & MEIntegral::kTripleSign) {
        WriteString(u"\\iiint");
    } else if (style & MEIntegral::kDoubleSign) {
        WriteString(u"\\iint");
    } else {
        WriteString(u"\\int");
    }
    WriteTeXBigOperatorTail(integral);
}
