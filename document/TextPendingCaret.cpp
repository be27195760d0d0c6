#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: caret moves by line and to line ends, and hit
// testing.

namespace Editor {

int Text::MoveCaretUp(DeviceContext*, int, int) {
    NotBuilt("Text::MoveCaretUp");
}

int Text::MoveCaretDown(DeviceContext*, int, int) {
    NotBuilt("Text::MoveCaretDown");
}

int Text::MoveCaretHome(int, int, int, int) {
    NotBuilt("Text::MoveCaretHome");
}

int Text::MoveCaretEnd(int, int, int, int) {
    NotBuilt("Text::MoveCaretEnd");
}

void Text::HitTest(DeviceContext*, int, int, int, int, int, int*) {
    NotBuilt("Text::HitTest");
}

void Text::SelectObjectAtCaret() {
    NotBuilt("Text::SelectObjectAtCaret");
}

void Text::SetObjectResizing(int) {
    NotBuilt("Text::SetObjectResizing");
}

}  // namespace Editor
