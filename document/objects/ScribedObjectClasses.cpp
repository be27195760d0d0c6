/*
 * Registers the makers of the numbered formula and the captioned picture, so that the factory can
 * build either from a type number and a context.
 */
#include "document/flow/ExtObjectFactory.h"
#include "document/objects/ScribedFormulaObject.h"
#include "document/objects/ScribedImageObject.h"

namespace Editor {

void RegisterScribedObjects(ExtObjectFactory& factory) {
    factory.Register(kScribedFormulaObject, [](const ExtObjectContext& c) {
        return std::unique_ptr<ExtObject>(std::make_unique<ScribedFormulaObject>(
            c.owner, c.notation, c.rightToLeft, c.switchKeyboardForFormulas, c.side, &c.textFont,
            c.textColor, &c.formulaFont, c.formulaColor));
    });
    // Here c.side means a caption below, for the formula a number on the left; the two
    // constructors take it at different positions.
    factory.Register(kScribedImageObject, [](const ExtObjectContext& c) {
        return std::unique_ptr<ExtObject>(std::make_unique<ScribedImageObject>(
            c.owner, c.notation, c.side, c.rightToLeft, c.switchKeyboardForFormulas, &c.textFont,
            c.textColor, &c.formulaFont, c.formulaColor));
    });
}

}  // namespace Editor
