/*
 * Maps record tags, type codes and typed keys to the functions that make elements.
 * RegisterElementClasses fills the three tables when Instance is first called; after that they are
 * only read.
 */
#include "formula/record/ElementFactory.h"

const ElementFactory& ElementFactory::Instance() {
    // A local static is initialised once, even when several threads call at the same time.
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
    // The code is the index into byType_, so one outside the range is ignored.
    if (typeCode < ElementType::kFirst || typeCode > ElementType::kLast) return;
    byType_[static_cast<size_t>(typeCode)] = Builder{make, enter ? enter : &EnterFirstPart};
}

void ElementFactory::AddKey(char16_t key, int typeCode, uint16_t kind) {
    keys_.push_back({key, typeCode, kind});
}

std::unique_ptr<MEObject> ElementFactory::MakeByTag(uint8_t tag, MEObject* parent) const {
    // A uint8_t cannot exceed the table's 256 entries, so no range test is needed.
    const MakeForRecord make = byTag_[tag];
    return make ? make(parent) : nullptr;
}

bool ElementFactory::CanBuild(int typeCode) const {
    return typeCode >= ElementType::kFirst && typeCode <= ElementType::kLast &&
           byType_[static_cast<size_t>(typeCode)].make;
}

std::unique_ptr<MEObject> ElementFactory::MakeByType(const MEObjectParameter& request,
                                                     MEObject* parent) const {
    if (!CanBuild(request.TypeCode)) return nullptr;
    return byType_[static_cast<size_t>(request.TypeCode)].make(parent, request);
}

std::optional<MEObjectParameter> ElementFactory::RequestForKey(char16_t key) const {
    // The first entry wins if a key was added twice.
    for (const KeyRequest& entry : keys_) {
        if (entry.key != key) continue;
        MEObjectParameter request;
        request.TypeCode = entry.typeCode;
        request.Kind = entry.kind;
        request.Flag = 1;
        return request;
    }
    return std::nullopt;
}
