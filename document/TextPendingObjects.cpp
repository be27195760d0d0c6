#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: inserting formulas, formula elements, pictures
// and captioned objects.

namespace Editor {

ExtObject* Text::InsertFormula(int, EditorOperation*) {
    NotBuilt("Text::InsertFormula");
}

ExtObject* Text::InsertScribedFormula(int, int, EditorOperation*) {
    NotBuilt("Text::InsertScribedFormula");
}

void Text::InsertMEObject(MEObjectParameter, EditorOperation*) {
    NotBuilt("Text::InsertMEObject");
}

void Text::InsertImage(const std::u16string*, std::u16string, std::u16string, int, int) {
    NotBuilt("Text::InsertImage");
}

void Text::InsertScribedImage(int, int, int) {
    NotBuilt("Text::InsertScribedImage");
}

}  // namespace Editor
