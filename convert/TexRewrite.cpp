#include <string>

#include "convert/HTMLConverter2.h"
#include "convert/TexTextOps.h"

// The prepare pass's rewriting of a text before it is parsed: the infix "\over" and "\choose"
// at its top level become their prefix forms, and a leading "\rm" a "\mathrm" group. Which
// operator stands at the top level a blank pass over a copy tells.

namespace {

// left op right -> prefix left "}{" right "}", without the spacing next to the operator.
std::u16string SplitAtOperator(const std::u16string& text, size_t at, size_t length,
                               std::u16string_view prefix) {
    std::u16string left = text.substr(0, at);
    auto leftEnd = static_cast<int32_t>(left.size());
    HTMLConverter2::SkipTeXSpacing(left, leftEnd, /*forward=*/false);
    left.resize(static_cast<size_t>(leftEnd));
    std::u16string right = text.substr(at + length);
    int32_t rightStart = 0;
    HTMLConverter2::SkipTeXSpacing(right, rightStart, /*forward=*/true);
    right.erase(0, static_cast<size_t>(rightStart));
    std::u16string result(prefix);
    result += left;
    result += u"}{";
    result += right;
    result += u"}";
    return result;
}

}  // namespace

void HTMLConverter2::RewriteInfix(std::u16string& text) {
    struct Infix {
        std::u16string_view op;
        std::u16string_view prefix;
    };
    for (const Infix& infix : {Infix{u"\\over", u"\\frac{"}, Infix{u"\\choose", u"\\binom{"}}) {
        // Only the top level counts: the blank mode hides every nested construct.
        std::u16string blanked = text;
        int32_t position = 0;
        ParseTeXLevel(blanked, position, kTeXBlank, TeXScope::kAll);
        // The operator as a word of its own: "\overline" is none.
        size_t at = blanked.find(infix.op);
        while (at != std::u16string::npos &&
               !TeXWordAt(blanked, static_cast<int32_t>(at), infix.op)) {
            at = blanked.find(infix.op, at + 1);
        }
        if (at != std::u16string::npos)
            text = SplitAtOperator(text, at, infix.op.size(), infix.prefix);
    }
    int32_t start = 0;
    SkipTeXSpacing(text, start, /*forward=*/true);
    if (!TeXWordAt(text, start, u"\\rm")) return;
    int32_t body = start + 3;
    SkipTeXSpacing(text, body, /*forward=*/true);
    text = u"\\mathrm{" + text.substr(static_cast<size_t>(body)) + u"}";
}
