/*
 * Maps record tags and type codes to functions that make formula elements, in tables filled once
 * on first use. MakeByTag hands the new element to its caller, while Build puts it into a row and
 * then runs the enter step registered for its type.
 */
#include "formula/ElementFactory.h"

#include "formula/ElementLimits.h"
#include "formula/MESequence.h"

const ElementFactory& ElementFactory::Instance() {
    static const ElementFactory factory = [] {
        ElementFactory f;
        RegisterElementClasses(f);
        return f;
    }();
    return factory;
}

void ElementFactory::AddRecordTag(uint8_t tag, MakeForRecord make) {
    byTag_[tag] = make;
}

void ElementFactory::AddTypeCode(int typeCode, MakeForRequest make, Enter enter) {
    // A code outside the range is dropped silently, and CanBuild later refuses it.
    if (typeCode < ElementType::kFirst || typeCode > ElementType::kLast) return;
    byType_[static_cast<size_t>(typeCode)] = Builder{make, enter ? enter : &EnterFirstPart};
}

std::unique_ptr<MEObject> ElementFactory::MakeByTag(uint8_t tag, MEObject* parent) const {
    const MakeForRecord make = byTag_[tag];
    return make ? make(parent) : nullptr;
}

bool ElementFactory::CanBuild(int typeCode) const {
    return typeCode >= ElementType::kFirst && typeCode <= ElementType::kLast &&
           byType_[static_cast<size_t>(typeCode)].make;
}

MEObject* ElementFactory::Build(MESequence& row, const MEObjectParameter& request,
                                ElementList& cut) const {
    // Checked before anything is made or inserted, so a refused request leaves cut as it was.
    if (!CanBuild(request.TypeCode) || !ElementLimits::MayNestElements(row)) return nullptr;
    const Builder& builder = byType_[static_cast<size_t>(request.TypeCode)];
    std::unique_ptr<MEObject> made = builder.make(&row, request);
    if (!made) return nullptr;
    // Ownership moves to the row here. The enter step needs the element already in place, as it
    // moves the row's caret before pasting cut.
    MEObject* element = row.InsertAt(row.GetCaret(), std::move(made));
    builder.enter(row, *element, request, cut);
    return element;
}

void ElementFactory::EnterFirstPart(MESequence& row, MEObject& element, const MEObjectParameter&,
                                    ElementList& cut) {
    row.MoveRight(false);
    element.Paste(cut);
}
