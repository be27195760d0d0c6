// The factory's side that works on a row: building an element into it and entering it. Kept
// apart from the tables, which need no row, so that the row can use the tables.
#include "formula/interface/ElementLimits.h"
#include "formula/record/ElementFactory.h"
#include "formula/row/MESequence.h"

MEObject* ElementFactory::Build(MESequence& row, const MEObjectParameter& request,
                                ElementList& cut) const {
    if (!CanBuild(request.TypeCode) || !ElementLimits::MayNestElements(row)) return nullptr;
    const Builder& builder = byType_[static_cast<size_t>(request.TypeCode)];
    std::unique_ptr<MEObject> made = builder.make(&row, request);
    if (!made) return nullptr;
    MEObject* element = row.InsertAt(row.GetCaret(), std::move(made));
    builder.enter(row, *element, request, cut);
    return element;
}

void ElementFactory::EnterFirstPart(MESequence& row, MEObject& element, const MEObjectParameter&,
                                    ElementList& cut) {
    row.MoveRight(false);
    element.Paste(cut);
}
