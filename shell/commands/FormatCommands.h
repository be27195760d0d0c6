#pragma once

#include "platform/WinTypes.h"

class RecordedEdits;

namespace Editor {
class Layout;
}

// The character and paragraph format commands of the editing window, recorded for undo and the
// journal: each record keeps a copy of what it changes, so that undo puts that copy back.
class FormatCommands {
public:
    // Codes of the paragraph values that a command leaves as they are.
    static constexpr float kKeepInterval = -1.0F;
    static constexpr int kKeepOffset = -1;

    FormatCommands(Editor::Layout& layout, RecordedEdits& edits);

    // Applies the attributes named by mask (FontAttributeMask bits, kColorBit for the colour) to
    // the text, the formulas or both of the selection.
    void ChangeFont(const LOGFONTW& font, COLORREF color, int mask, bool withText, bool withFormula,
                    bool boundary);
    void SetLineInterval(float interval);
    void SetParagraphOffsets(int first, int second);
    // Changes the paragraphs the selection touches, whole; the selection stays as it was.
    void ChangeParagraphData(float interval, int first, int second, bool boundary);

    static constexpr int kColorBit = 0x8000;

private:
    Editor::Layout& layout_;
    RecordedEdits& edits_;
};
