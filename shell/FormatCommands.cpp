/*
 * Carries out font and paragraph changes so that they can be undone. Each change follows one
 * order: an undo boundary if asked for, a record that captures the cursor and, where needed, a
 * copy of the selection, the change to the layout with that record passed along, and last the
 * handing over of the record to the edits. The copy has to be made before the layout changes, or
 * it would already hold the new formatting.
 */
#include "shell/FormatCommands.h"

#include <memory>

#include "document/EditorOperation.h"
#include "document/Layout.h"
#include "shell/FormatSelection.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/RecordedEdits.h"

FormatCommands::FormatCommands(Editor::Layout& layout, RecordedEdits& edits)
    : layout_(layout), edits_(edits) {}

void FormatCommands::ChangeFont(const LOGFONTW& font, COLORREF color, int mask, bool withText,
                                bool withFormula, bool boundary) {
    if (boundary) edits_.PushUndoBoundary();
    auto record = std::make_unique<ChangeFontOperation>(font, color, withText, withFormula, mask);
    record->CaptureCursorBefore(&layout_);
    SaveSelectionInto(layout_, *record);
    layout_.SetCharFormat(&font, &color, mask, withText ? 1 : 0, withFormula ? 1 : 0, record.get());
    edits_.Record(std::move(record));
}

void FormatCommands::SetLineInterval(float interval) {
    ChangeParagraphData(interval, kKeepOffset, kKeepOffset, true);
}

void FormatCommands::SetParagraphOffsets(int first, int second) {
    ChangeParagraphData(kKeepInterval, first, second, true);
}

void FormatCommands::ChangeParagraphData(float interval, int first, int second, bool boundary) {
    if (boundary) edits_.PushUndoBoundary();
    auto record = std::make_unique<ChangeParDataOperation>(interval, first, second);
    record->CaptureCursorBefore(&layout_);
    // Inside a captioned object the object's own copy serves undo; elsewhere the paragraphs are
    // saved whole and the user's selection comes back afterwards.
    std::unique_ptr<NoOperation> selection;
    if (!layout_.IsActiveObjectScribed()) {
        // A second capture is needed because the record has been moved into the edits by the time
        // the selection is put back. It must be taken before the selection is widened.
        selection = std::make_unique<NoOperation>();
        selection->CaptureCursorBefore(&layout_);
        SelectWholeParagraphs(layout_);
        SaveSelectionInto(layout_, *record);
    }
    layout_.SetParagraphFormat(interval, first, second, record.get());
    edits_.Record(std::move(record));
    if (selection) selection->RestoreCursorBefore(&layout_);
}
