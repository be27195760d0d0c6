#pragma once

namespace Editor {
class Layout;
}

namespace documenttest {

// Drops what the passes of a paint remember about the layout, the cells of its tables and the
// captions of its objects, so that the next passes work from scratch.
void ForgetRememberedPasses(Editor::Layout& layout);

// One step of an edit script played through the root layout: r and l move the caret right and
// left, R and L the same extending the selection, t types "z", e is Enter, b is Backspace, d Delete, a
// selects all, c collapses the selection, j and J put caret and anchor on the first and the last
// block as find and undo place them (without a collapse); any other character does nothing.
void PlayEditStep(Editor::Layout& layout, char step);

}  // namespace documenttest
