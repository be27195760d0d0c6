#include "document/ExtObjectFactory.h"
#include "document/FormulaObject.h"
#include "document/ScribedExtObject.h"

namespace Editor {

// The object classes of the document model; pictures, plots and number lines join from the
// picture layer.
void RegisterDocumentObjectClasses(ExtObjectFactory& factory) {
    RegisterFormulaObject(factory);
    RegisterScribedObjects(factory);
}

}  // namespace Editor
