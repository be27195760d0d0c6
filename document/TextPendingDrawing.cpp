#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: drawing and caret geometry.

namespace Editor {

int Text::Draw(DeviceContext*, int*, int*, int, int, int, int, int, ElementDrawState*, int, int,
               CVFile*) {
    NotBuilt("Text::Draw");
}

void Text::GetCaretRect(DeviceContext*, int*, int*, int*, int*, int) {
    NotBuilt("Text::GetCaretRect");
}

void Text::GetCaretLineInfo(int*, int*, int*, int*) {
    NotBuilt("Text::GetCaretLineInfo");
}

void Text::GetCaretPosition(int*, int*, int*, int*, int*, int) {
    NotBuilt("Text::GetCaretPosition");
}

}  // namespace Editor
