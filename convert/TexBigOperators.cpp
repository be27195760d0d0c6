#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/TexCommand.h"
#include "convert/TexTextOps.h"
#include "formula/interface/ElementType.h"

// The TeX constructs of the elements with a large sign, limits below and above and a body:
// integrals, sums and the other big operators. The limits are read first and parsed as copies
// once the element stands; the body is read in place. Elements are built and the caret moved in
// the build mode only; the blank mode overwrites what a construct read (the dispatch does it).

namespace {

// Bits of the style word beside the sign bits.
constexpr int kLowerLimit = 1;
constexpr int kUpperLimit = 2;
constexpr int kBody = 4;
constexpr int kLimitsAboveAndBelow = 8;

}  // namespace

// Limits in any order, repeated; a later one replaces the earlier text of its side. 0 when one
// is empty.
int HTMLConverter2::ReadTeXLimits(std::u16string& source, int32_t& position, std::u16string* lower,
                                  std::u16string* upper, int* style) {
    for (;;) {
        std::u16string* text = nullptr;
        int bit = 0;
        if (TeXTakeKeyword(source, position, {u"\\limits_", u"_"})) {
            text = lower;
            bit = kLowerLimit;
        } else if (TeXTakeKeyword(source, position, {u"\\limits^", u"^"})) {
            text = upper;
            bit = kUpperLimit;
        } else {
            return 1;
        }
        *text = TakeTeXArgumentText(source, position);
        if (text->empty()) return 0;
        *style |= bit;
    }
}

// A limit text parsed as a copy into the limit slot: a step left (and down for the lower one)
// into it, a step right out of it.
int HTMLConverter2::ParseTeXLimitText(std::u16string text, int mode, bool lower) {
    const bool build = mode == kTeXBuild;
    if (build) {
        StepTeXCaret(TeXStep::kLeft);
        if (lower) StepTeXCaret(TeXStep::kDown);
    }
    if (build || mode == kTeXPrepare) {
        int32_t at = 0;
        if (!ParseTeXLevel(text, at, mode, TeXScope::kAll)) return 0;
    }
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// The element of the type with its limits and body, after its keyword (and for integrals and
// sums the spacing after it). A big operator without limits is its plain sign, read from the
// keyword's start.
int HTMLConverter2::ParseTeXSign(std::u16string& source, int32_t& position, int mode, int typeCode,
                                 int signBits, int32_t keywordStart) {
    std::u16string lower;
    std::u16string upper;
    int style = 0;
    if (!ReadTeXLimits(source, position, &lower, &upper, &style)) return 0;
    if (keywordStart >= 0 && style == 0) {
        // The body stays for the dispatch.
        position = keywordStart;
        return ParseTeXSymbol(source, position, mode);
    }
    const bool body = !TeXOperandIsEmpty(source, position);
    if (!body && typeCode != ElementType::kInterUnion) return 0;
    if (body) style |= kBody;
    if (mode == kTeXBuild) {
        MEObjectParameter request(typeCode);
        request.Kind = static_cast<uint16_t>(signBits | kLimitsAboveAndBelow | style);
        InsertMEObject(std::move(request));
    }
    if ((style & kLowerLimit) && !ParseTeXLimitText(lower, mode, /*lower=*/true)) return 0;
    if ((style & kUpperLimit) && !ParseTeXLimitText(upper, mode, /*lower=*/false)) return 0;
    if (!FillTeXOperand(source, position, mode, /*rewrite=*/true)) return 0;
    if (mode == kTeXBuild) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\int", "\iint", "\iiint", "\oint" (code: the sign bits); the body is required.
int HTMLConverter2::ParseTeXIntegral(std::u16string& source, int32_t& position, int mode,
                                     int code) {
    SkipTeXSpacing(source, position, /*forward=*/true);
    return ParseTeXSign(source, position, mode, ElementType::kIntegral, code, -1);
}

// "\sum"; the body is required.
int HTMLConverter2::ParseTeXSum(std::u16string& source, int32_t& position, int mode, int) {
    SkipTeXSpacing(source, position, /*forward=*/true);
    return ParseTeXSign(source, position, mode, ElementType::kSumma, 0, -1);
}

// "\prod", "\cap", "\cup" (code: the sign bits); the body may be empty.
int HTMLConverter2::ParseTeXBigOperator(std::u16string& source, int32_t& position, int mode,
                                        int code) {
    if (static_cast<size_t>(position) >= source.size()) return 0;
    const auto keywordStart =
        position - static_cast<int32_t>(TeXKeywordBefore(source, position).size());
    return ParseTeXSign(source, position, mode, ElementType::kInterUnion, code, keywordStart);
}

// The dispatch entries of these constructs, in test order (TexTables.h).
std::vector<TeXCommand> TeXTables::BigOperatorCommands() {
    using C = HTMLConverter2;
    using B = TeXBlank;
    return TeXCommandsOf({
        {{u"\\int", u"\\iint", u"\\iiint", u"\\oint"},
         &C::ParseTeXIntegral,
         {0, 0x10, 0x20, 0x40},
         B::kAll},
        {{u"\\sum"}, &C::ParseTeXSum, {}, B::kAll},
        {{u"\\prod", u"\\cap", u"\\cup"}, &C::ParseTeXBigOperator, {0, 0x30, 0x10}, B::kAll},
    });
}
