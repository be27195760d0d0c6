#include "formula/ElementFactory.h"
#include "formula/MESequence.h"
#include "formula/MESymbol.h"

namespace {

template <class Element>
std::unique_ptr<MEObject> MakeEmpty(MEObject* parent) {
    return std::make_unique<Element>(parent);
}

}  // namespace

// One line per element class and way of making it. Rows and symbols are never built from an
// insert request: the row inserts symbols itself, and types 14 and 15 make nothing.
void RegisterElementClasses(ElementFactory& factory) {
    factory.AddRecordTag(MESequence::kRecordTag, &MakeEmpty<MESequence>);
    factory.AddRecordTag(MESymbol::kRecordTag, &MakeEmpty<MESymbol>);
}
