/*
 * Turns font and paragraph commands into operations that are carried out and recorded in one call.
 * The two paragraph setters share one path and pass keep codes for the values they do not change.
 */
#include "shell/commands/FormatCommands.h"

#include <memory>

#include "document/flow/EditorOperation.h"
#include "document/flow/Layout.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/RecordedEdits.h"

FormatCommands::FormatCommands(Editor::Layout& layout, RecordedEdits& edits)
    : layout_(layout), edits_(edits) {}

void FormatCommands::ChangeFont(const LOGFONTW& font, COLORREF color, int mask, bool withText,
                                bool withFormula, bool boundary) {
    // The mark has to come before the edit, so that undo stops in front of it. With boundary false
    // the edit adds no mark of its own.
    if (boundary) edits_.PushUndoBoundary();
    edits_.DoAndRecord(
        std::make_unique<ChangeFontOperation>(font, color, withText, withFormula, mask));
}

void FormatCommands::SetLineInterval(float interval) {
    ChangeParagraphData(interval, kKeepOffset, kKeepOffset, true);
}

void FormatCommands::SetParagraphOffsets(int first, int second) {
    ChangeParagraphData(kKeepInterval, first, second, true);
}

void FormatCommands::ChangeParagraphData(float interval, int first, int second, bool boundary) {
    if (boundary) edits_.PushUndoBoundary();
    // The record saves the paragraphs whole; the user's selection comes back afterwards.
    NoOperation selection;
    // Must run before the edit, while the layout still holds the user's selection. This object is
    // only a local holder and is never recorded.
    selection.CaptureCursorBefore(&layout_);
    edits_.DoAndRecord(std::make_unique<ChangeParDataOperation>(interval, first, second));
    selection.RestoreCursorBefore(&layout_);
}
