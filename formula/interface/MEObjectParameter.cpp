/*
 * Turns a bare type code into a full insert request by choosing the bracket or limits word and the
 * function name that go with it; the remaining fields keep the defaults of their declarations.
 */
#include "formula/interface/MEObjectParameter.h"

#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"

namespace {

constexpr uint16_t kRoundBracketsBothSides = 0x30;
// Lower limit, upper limit and body present.
constexpr uint16_t kLimitsAndBody = 7;

}  // namespace

MEObjectParameter::MEObjectParameter(int typeCode) : TypeCode(typeCode) {
    if (typeCode == ElementType::kBrackets) {
        Kind = kRoundBracketsBothSides;
    } else if (typeCode == ElementType::kSumma || typeCode == ElementType::kIntegral) {
        Kind = kLimitsAndBody;
    }
    // A logarithm looks its name up under kLog, not under its own type code.
    FunctionName = typeCode == ElementType::kLogarithm
                       ? std::u16string(DefaultFunctionName(ElementType::kLog))
                       : std::u16string(DefaultFunctionName(typeCode));
}
