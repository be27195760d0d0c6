#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: inserting captioned objects.

namespace Editor {

ExtObject* Text::InsertScribedFormula(int, int, EditorOperation*) {
    NotBuilt("Text::InsertScribedFormula");
}

void Text::InsertScribedImage(int, int, int) {
    NotBuilt("Text::InsertScribedImage");
}

}  // namespace Editor
