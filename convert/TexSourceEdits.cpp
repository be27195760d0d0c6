#include <algorithm>
#include <array>
#include <string>

#include "convert/HTMLConverter2.h"
#include "convert/TexPendingEdits.h"
#include "convert/TexTextOps.h"

// The text operations beneath the TeX parser: spacing, size modifiers, the changes a prepare pass
// holds back, and the overwriting of the blank mode. None of them parses.

namespace {

constexpr std::array<std::u16string_view, 8> kSpacing = {u" ",   u"\\ ", u"~",      u"\\,",
                                                         u"\\;", u"\\!", u"\\quad", u"\\qquad"};
// Backward the control space is tested before the blank that ends it, so that no backslash is
// left behind to escape what follows.
constexpr std::array<std::u16string_view, 8> kSpacingBackward = {
    u"\\ ", u" ", u"~", u"\\,", u"\\;", u"\\!", u"\\quad", u"\\qquad"};

}  // namespace

void HTMLConverter2::SkipTeXSpacing(std::u16string_view text, int32_t& position, bool forward) {
    const auto size = static_cast<int32_t>(text.size());
    if (forward) {
        bool moved = true;
        while (moved && position >= 0 && position < size) {
            moved = false;
            for (std::u16string_view token : kSpacing) {
                if (TeXWordAt(text, position, token)) {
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

namespace {

// "\bigl(" becomes the left delimiter "\l(", "\Bigr]" the right one "\r]": a backslash goes
// before the character after a modifier when it is one of these.
bool EscapesAfterModifier(std::u16string_view source, size_t after) {
    return after < source.size() && source[after] >= u'B' && source[after] <= u'y';
}

}  // namespace

void HTMLConverter2::StripBigModifiers(std::u16string& source, int32_t& position, int mode) {
    const size_t length = TeXSizeModifierAt(source, position);
    if (length == 0) return;
    if (mode != kTeXPrepare) {
        position += static_cast<int32_t>(length);
        return;
    }
    const auto at = static_cast<size_t>(position);
    const bool escape = EscapesAfterModifier(source, at + length);
    source.erase(at, length);
    if (escape) source.insert(at, 1, u'\\');
}

void HTMLConverter2::StripTeXSizeModifier(std::u16string& source, int32_t& position, int mode) {
    const size_t length = TeXSizeModifierAt(source, position);
    if (length == 0) return;
    if (mode != kTeXPrepare || !PendingTeXEdits(source.data())) {
        StripBigModifiers(source, position, mode);
        return;
    }
    // The modifier goes; its last character stands for the backslash put before the next one,
    // so that the pass reads on from there as if the text had changed already.
    const auto modifierEnd = position + static_cast<int32_t>(length);
    int32_t kept = modifierEnd;
    if (EscapesAfterModifier(source, static_cast<size_t>(modifierEnd))) {
        --kept;
        source[static_cast<size_t>(kept)] = u'\\';
    }
    ReplaceTeXText(source, position, kept, {});
    position = kept;
}

TeXPendingEdits* HTMLConverter2::PendingTeXEdits(const char16_t* text) const {
    for (TeXPendingEdits* edits = texPendingEdits_; edits; edits = edits->Outer()) {
        if (edits->Text()->data() == text) return edits;
    }
    return nullptr;
}

int32_t HTMLConverter2::ReplaceTeXText(std::u16string& source, int32_t start, int32_t end,
                                       std::u16string_view replacement) {
    if (TeXPendingEdits* edits = PendingTeXEdits(source.data())) {
        edits->Replace(start, end, replacement);
        return end;
    }
    source.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), replacement);
    return start + static_cast<int32_t>(replacement.size());
}

bool HTMLConverter2::TeXEndsWithBefore(std::u16string_view source, int32_t position,
                                       std::u16string_view keyword) const {
    if (const TeXPendingEdits* edits = PendingTeXEdits(source.data()))
        return edits->EndsWithAt(position, keyword);
    return TeXEndsWithAt(source, position, keyword);
}

void HTMLConverter2::BlankOutRange(std::u16string& text, int32_t start, int32_t count) {
    const auto size = static_cast<int32_t>(text.size());
    if (start < 0 || start >= size || count <= 0) return;
    const int32_t n = std::min(count, size - start);
    std::fill_n(text.begin() + start, n, u'*');
}
