#include <algorithm>
#include <array>
#include <string>

#include "convert/HTMLConverter2.h"

// The text operations of the TeX parser: spacing, size modifiers, infix operators, and the
// overwriting of the blank mode.

namespace {

constexpr std::array<std::u16string_view, 8> kSpacing = {u" ",   u"\\ ", u"~",      u"\\,",
                                                         u"\\;", u"\\!", u"\\quad", u"\\qquad"};
// Backward the control space is tested before the blank that ends it, so that no backslash is
// left behind to escape what follows.
constexpr std::array<std::u16string_view, 8> kSpacingBackward = {
    u"\\ ", u" ", u"~", u"\\,", u"\\;", u"\\!", u"\\quad", u"\\qquad"};

constexpr std::array<std::u16string_view, 4> kBigModifiers = {u"\\bigg", u"\\Bigg", u"\\big",
                                                              u"\\Big"};

}  // namespace

void HTMLConverter2::SkipTeXSpacing(std::u16string_view text, int32_t& position, bool forward) {
    const auto size = static_cast<int32_t>(text.size());
    if (forward) {
        bool moved = true;
        while (moved && position >= 0 && position < size) {
            moved = false;
            for (std::u16string_view token : kSpacing) {
                if (text.substr(static_cast<size_t>(position)).starts_with(token)) {
                    position += static_cast<int32_t>(token.size());
                    moved = true;
                    break;
                }
            }
        }
        return;
    }
    position = std::clamp(position, 0, size);
    bool moved = true;
    while (moved && position > 0) {
        moved = false;
        for (std::u16string_view token : kSpacingBackward) {
            if (text.substr(0, static_cast<size_t>(position)).ends_with(token)) {
                position -= static_cast<int32_t>(token.size());
                moved = true;
                break;
            }
        }
    }
}

void HTMLConverter2::StripBigModifiers(std::u16string& source, int32_t& position, int mode) {
    if (position < 0 || static_cast<size_t>(position) >= source.size()) return;
    const std::u16string_view rest =
        std::u16string_view(source).substr(static_cast<size_t>(position));
    for (std::u16string_view modifier : kBigModifiers) {
        if (!rest.starts_with(modifier)) continue;
        if (mode != kTeXPrepare) {
            position += static_cast<int32_t>(modifier.size());
            return;
        }
        source.erase(static_cast<size_t>(position), modifier.size());
        // "\bigl(" becomes the left delimiter "\l(", "\Bigr]" the right one "\r]".
        if (static_cast<size_t>(position) < source.size()) {
            const char16_t next = source[static_cast<size_t>(position)];
            if (next >= u'B' && next <= u'y')
                source.insert(static_cast<size_t>(position), 1, u'\\');
        }
        return;
    }
}

void HTMLConverter2::BlankOutRange(std::u16string& text, int32_t start, int32_t count) {
    const auto size = static_cast<int32_t>(text.size());
    if (start < 0 || start >= size || count <= 0) return;
    const int32_t n = std::min(count, size - start);
    std::fill_n(text.begin() + start, n, u'*');
}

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
        const size_t at = blanked.find(infix.op);
        if (at != std::u16string::npos)
            text = SplitAtOperator(text, at, infix.op.size(), infix.prefix);
    }
    int32_t start = 0;
    SkipTeXSpacing(text, start, /*forward=*/true);
    if (!std::u16string_view(text).substr(static_cast<size_t>(start)).starts_with(u"\\rm")) return;
    int32_t body = start + 3;
    SkipTeXSpacing(text, body, /*forward=*/true);
    text = u"\\mathrm{" + text.substr(static_cast<size_t>(body)) + u"}";
}
