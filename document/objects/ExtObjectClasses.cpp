#include "document/flow/ExtObjectFactory.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"

namespace Editor {

// The object classes of the document model; pictures, plots and number lines join from the
// picture layer.
void RegisterDocumentObjectClasses(ExtObjectFactory& factory) {
    RegisterFormulaObject(factory);
    RegisterScribedObjects(factory);
}

}  // namespace Editor
