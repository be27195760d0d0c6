#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/TexCommand.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESymbol.h"

// The TeX constructs of fractions, binomials, roots, scripts, primes and the degree sign. Each
// is entered with the position past its keyword; elements are built and the caret moved in the
// build mode only, and the blank mode overwrites what the construct read (the dispatch does it).

namespace {

constexpr char16_t kDegreeSign = 0x00B0;

MEObjectParameter Element(int typeCode) {
    MEObjectParameter request(typeCode);
    request.Flag = 1;
    return request;
}

}  // namespace

// "\frac", "\dfrac", "\tfrac", "\cfrac": numerator and denominator, both required, neither
// rewritten.
int HTMLConverter2::ParseTeXFraction(std::u16string& source, int32_t& position, int mode, int) {
    if (FindTeXArgument(source, position).IsEmpty()) return 0;
    const bool build = mode == kTeXBuild;
    if (build) InsertMEObject(Element(ElementType::kFraction));
    if (!FillRequiredTeXArgument(source, position, mode, /*rewrite=*/false)) return 0;
    if (build) StepTeXCaret(TeXStep::kDown);
    if (!FillRequiredTeXArgument(source, position, mode, /*rewrite=*/false)) return 0;
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\binom", "\dbinom", "\tbinom": a bracketed matrix of one column and two rows. The matrix comes
// first, so an empty upper argument leaves it behind empty.
int HTMLConverter2::ParseTeXBinomial(std::u16string& source, int32_t& position, int mode, int) {
    const bool build = mode == kTeXBuild;
    if (build) {
        MEObjectParameter matrix = Element(ElementType::kMatrix);
        matrix.Rows = 2;
        matrix.Columns = 1;
        InsertMEObject(std::move(matrix));
    }
    if (!FillRequiredTeXArgument(source, position, mode, /*rewrite=*/true)) return 0;
    if (build) StepTeXCaret(TeXStep::kDown);
    if (!FillRequiredTeXArgument(source, position, mode, /*rewrite=*/true)) return 0;
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\sqrt": an optional degree in square brackets, then the required radicand.
int HTMLConverter2::ParseTeXRoot(std::u16string& source, int32_t& position, int mode, int) {
    const auto size = static_cast<int32_t>(source.size());
    if (position >= size) return 0;
    while (position < size && source[static_cast<size_t>(position)] == u' ') ++position;
    SkipTeXSpacing(source, position, /*forward=*/true);
    const bool build = mode == kTeXBuild;
    if (position < size && source[static_cast<size_t>(position)] == u'[') {
        const size_t close = source.find(u']', static_cast<size_t>(position) + 1);
        if (close == std::u16string::npos || static_cast<int32_t>(close) + 1 >= size) return 0;
        // The degree is parsed as a copy: the prepare pass leaves it as it stands.
        std::u16string degree = source.substr(static_cast<size_t>(position) + 1,
                                              close - static_cast<size_t>(position) - 1);
        position = static_cast<int32_t>(close) + 1;
        if (build) {
            InsertMEObject(Element(ElementType::kNRoot));
            StepTeXCaret(TeXStep::kLeft);
        }
        if (build || mode == kTeXPrepare) {
            int32_t at = 0;
            if (!ParseTeXLevel(degree, at, mode, TeXScope::kAll)) return 0;
        }
        if (build) StepTeXCaret(TeXStep::kRight);
    } else if (build) {
        InsertMEObject(Element(ElementType::kRoot));
    }
    if (!FillRequiredTeXArgument(source, position, mode, /*rewrite=*/true)) return 0;
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "_", "\limits_" (code: the index) and "^", "\limits^" (code: the power): the element attaches
// to what stands before the caret.
int HTMLConverter2::ParseTeXScript(std::u16string& source, int32_t& position, int mode, int code) {
    const TeXArgumentSpan span = FindTeXArgument(source, position);
    if (span.IsEmpty()) return 0;
    const bool build = mode == kTeXBuild;
    if (build) InsertMEObject(Element(code));
    // Primes leave the exponent themselves.
    const std::u16string_view script =
        std::u16string_view(source).substr(static_cast<size_t>(span.contentStart));
    const bool primes =
        code == ElementType::kPower && (script.starts_with(u"'") || script.starts_with(u"\\prime"));
    if (!FillTeXArgument(source, position, mode, span, /*rewrite=*/true)) return 0;
    if (build && !primes) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "'" and "\prime": one prime for the keyword and one for every "'" that follows it.
int HTMLConverter2::ParseTeXPrimes(std::u16string& source, int32_t& position, int mode, int) {
    const bool build = mode == kTeXBuild;
    --position;
    do {
        if (build) TypeTeXChar(u'\'');
        ++position;
    } while (static_cast<size_t>(position) < source.size() &&
             source[static_cast<size_t>(position)] == u'\'');
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "^\circ": the degree sign, not a superscript.
int HTMLConverter2::InsertTeXDegree(std::u16string&, int32_t&, int mode, int) {
    if (mode == kTeXBuild) InsertTeXSymbol(kDegreeSign, MESymbol::kStylePlain);
    return 1;
}

// The dispatch entries of these constructs, in test order (TexTables.h).
std::vector<TeXCommand> TeXTables::FractionCommands() {
    using C = HTMLConverter2;
    using B = TeXBlank;
    return TeXCommandsOf({
        {{u"\\frac", u"\\dfrac", u"\\tfrac", u"\\cfrac"}, &C::ParseTeXFraction, {}, B::kAll},
        {{u"\\binom", u"\\dbinom", u"\\tbinom"}, &C::ParseTeXBinomial, {}, B::kArgs},
        {{u"\\limits_", u"_"}, &C::ParseTeXScript, {ElementType::kIndex}, B::kAll},
        {{u"\\limits^"}, &C::ParseTeXScript, {ElementType::kPower}, B::kAll},
        {{u"^\\circ"}, &C::InsertTeXDegree, {}, B::kAll},
        {{u"'", u"\\prime"}, &C::ParseTeXPrimes, {}, B::kNone},
        {{u"^"}, &C::ParseTeXScript, {ElementType::kPower}, B::kAll},
        {{u"\\sqrt"}, &C::ParseTeXRoot, {}, B::kAll},
    });
}
