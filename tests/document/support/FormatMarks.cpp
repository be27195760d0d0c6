/*
 * Changes a paragraph block through its public setters: one function gives the paragraph records
 * recognisable values, the other formats a range by selecting it for a moment.
 */
#include "FormatMarks.h"

#include "document/flow/Text.h"
#include "formula/glyphs/FontAttributeMask.h"

namespace documenttest {

void MarkRecords(Editor::Text& text, int base) {
    for (int i = 0; i < text.GetParagraphCount(); ++i) {
        text.SetParagraph(i, {i % 3, 1.0f, base + 10 * i, 0});
    }
}

void MakeBold(Editor::Text& text, int from, int to) {
    LOGFONTW bold = text.GetStyle(0)->font;
    bold.lfWeight = 700;
    // The format call works on the selection, so the old one is saved.
    const int caret = text.GetCaret(), anchor = text.GetAnchor();
    text.SetAnchor(from);
    text.SetCaret(to);
    text.SetCharFormat(&bold, nullptr, FontAttributeMask::kWeight, 1, 1, nullptr);
    text.SetAnchor(anchor);
    text.SetCaret(caret);
}

}  // namespace documenttest
