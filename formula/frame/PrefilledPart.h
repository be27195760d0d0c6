#pragma once

#include <initializer_list>
#include <string_view>

class MEObject;
class MESequence;

// Characters an element types into one of its parts when it is made (the x→∞ under a limit,
// the k=1 under a sum), each as a typed key of its style.
struct PrefillChar {
    char16_t code;
    int style;
};

// Typing clears the selection up to the formula's root. The element is kept out of its formula
// while its part is filled, so that the formula being loaded or edited around the new element
// keeps the selection it has.
void PrefillPart(MEObject& element, MESequence& part, std::initializer_list<PrefillChar> chars);
// Plain characters (style 0).
void PrefillPart(MEObject& element, MESequence& part, std::u16string_view text);
