#pragma once

#include <cstdint>

#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"

// Walks a paragraph block's symbols in order with its chain of embedded objects: onSymbol(code)
// for every symbol but a placeholder, onObject(object) for the placeholder that the next object
// of the chain stands on. A placeholder without its object (a chain out of step with the
// symbols) gives nothing.
template <class OnSymbol, class OnObject>
void WalkParagraph(const Editor::Text& text, OnSymbol onSymbol, OnObject onObject) {
    Editor::ExtObject* next = text.GetFirstObject();
    int64_t nextPosition = text.GetFirstObjectPos();
    const int count = text.GetSymbolCount();
    for (int i = 0; i < count; ++i) {
        const char16_t code = text.GetSymbolCode(i);
        if (code != Editor::kObjectPlaceholder) {
            onSymbol(code);
        } else if (next && i == nextPosition) {
            onObject(*next);
            nextPosition += next->GetDistanceToNext();
            next = next->GetNext();
        }
    }
}
