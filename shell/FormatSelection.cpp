/*
 * Widens the selection and copies it for undo. Each widening deals with the start first and then
 * the end. The copy takes whatever is selected at that moment, so callers widen before saving.
 */
#include "shell/FormatSelection.h"

#include "document/EditorOperation.h"
#include "document/Layout.h"

void SelectWholeParagraphs(Editor::Layout& layout) {
    layout.MoveCaretToSelectionStart();
    layout.MoveCaretToParagraphStart();
    layout.MoveCaretToSelectionEnd();
    layout.MoveCaretToParagraphEnd();
}

void SelectWholeTable(Editor::Layout& layout) {
    layout.SelectToTableStart(1);
    layout.MoveCaretToSelectionEnd();
    layout.SelectToTableEnd(1);
}

void SaveSelectionInto(Editor::Layout& layout, EditorOperation& record) {
    std::unique_ptr<Editor::Layout> fragment = layout.MakeFragment();
    layout.CopySelection(fragment.get(), 0);
    record.SetFragment(std::move(fragment));
}
