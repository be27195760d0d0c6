/*
 * Types a new part's first characters one key at a time while the element's parent link is cut, so
 * that whatever typing passes up toward the root ends at the element itself.
 */
#include "formula/frame/PrefilledPart.h"

#include "formula/row/MESequence.h"

namespace {

template <class Type>
void TypeDetached(MEObject& element, Type type) {
    MEObject* const parent = element.GetParent();
    element.SetParent(nullptr);
    type();
    element.SetParent(parent);
}

}  // namespace

void PrefillPart(MEObject& element, MESequence& part, std::initializer_list<PrefillChar> chars) {
    TypeDetached(element, [&] {
        for (const PrefillChar& c : chars) part.TypeChar(c.code, c.style, nullptr);
    });
}

void PrefillPart(MEObject& element, MESequence& part, std::u16string_view text) {
    TypeDetached(element, [&] {
        for (char16_t c : text) part.TypeChar(c, 0, nullptr);
    });
}
