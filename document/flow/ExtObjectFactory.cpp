/*
 * Keeps one creation function per type code in a table and makes embedded objects by calling it,
 * with a separate function pointer for loading pictures. Lookups answer null while nothing is
 * registered, so callers have to test what they get.
 */
#include "document/flow/ExtObjectFactory.h"

namespace Editor {

namespace {

bool IsTypeCode(int typeCode) {
    return typeCode >= kFirstExtObjectType && typeCode <= kLastExtObjectType;
}

}  // namespace

ExtObjectFactory& ExtObjectFactory::Instance() {
    static ExtObjectFactory factory = [] {
        // The classes register on this local object, not through Instance(): calling Instance()
        // from inside the initialiser would enter the static's initialisation again before it is
        // finished. Later calls skip the lambda.
        ExtObjectFactory made;
        RegisterDocumentObjectClasses(made);
        return made;
    }();
    return factory;
}

void ExtObjectFactory::Register(int typeCode, Make make) {
    if (IsTypeCode(typeCode)) byType_[static_cast<size_t>(typeCode)] = make;
}

bool ExtObjectFactory::CanMake(int typeCode) const {
    return IsTypeCode(typeCode) && byType_[static_cast<size_t>(typeCode)] != nullptr;
}

std::unique_ptr<ExtObject> ExtObjectFactory::Create(int typeCode,
                                                    const ExtObjectContext& context) const {
    if (!CanMake(typeCode)) return nullptr;
    return byType_[static_cast<size_t>(typeCode)](context);
}

void ExtObjectFactory::RegisterPictureLoader(LoadPictureFrom load) {
    loadPicture_ = load;
}

std::unique_ptr<ExtObject> ExtObjectFactory::LoadPicture(const ExtObjectContext& context,
                                                         const std::u16string& baseName,
                                                         const std::u16string& path,
                                                         int isUrl) const {
    if (!loadPicture_) return nullptr;
    return loadPicture_(context, baseName, path, isUrl);
}

}  // namespace Editor
