/*
 * Stops the program at each of these editing operations before the paragraph or the record passed
 * along is touched. A caller therefore never sees a half-made edit or a record filled in part.
 */
#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: typing, deletion, character and paragraph formats
// and undo.

namespace Editor {

void Text::SetDefaultAlignment(int) {
    NotBuilt("Text::SetDefaultAlignment");
}

int Text::GetDefaultAlignment() const {
    NotBuilt("Text::GetDefaultAlignment");
}

void Text::SetSelectionAlignment(int) {
    NotBuilt("Text::SetSelectionAlignment");
}

void Text::TypeCharWithColor(char16_t, int, int, COLORREF, const FormulaNotation*,
                             EditorOperation*) {
    NotBuilt("Text::TypeCharWithColor");
}

void Text::TypeChar(char16_t, int, int, int, const FormulaNotation*, EditorOperation*) {
    NotBuilt("Text::TypeChar");
}

// The int output is left unwritten, so it cannot tell the caller that a paragraph was split.
void Text::NewParagraph(int*, int, EditorOperation*) {
    NotBuilt("Text::NewParagraph");
}

void Text::Backspace(int, EditorOperation*, Layout*) {
    NotBuilt("Text::Backspace");
}

void Text::Delete(int, EditorOperation*, Layout*, int) {
    NotBuilt("Text::Delete");
}

void Text::SetFont(const LOGFONTW*) {
    NotBuilt("Text::SetFont");
}

void Text::SetColor(COLORREF) {
    NotBuilt("Text::SetColor");
}

void Text::SetCharFormat(const LOGFONTW*, const COLORREF*, int, int, int, EditorOperation*) {
    NotBuilt("Text::SetCharFormat");
}

// Font, colour and the int output keep whatever the caller had in them.
void Text::GetCharFormat(LOGFONTW*, COLORREF*, int*, int, int) {
    NotBuilt("Text::GetCharFormat");
}

// The kind of the record is not looked at, so every record stops here, even one that would have
// nothing to undo in a paragraph.
void Text::UndoOperation(EditorOperation*) {
    NotBuilt("Text::UndoOperation");
}

void Text::SetParagraphFormat(float, int, int, EditorOperation*) {
    NotBuilt("Text::SetParagraphFormat");
}

// None of the four outputs is written before the stop.
void Text::GetParagraphFormat(int*, float*, int*, int*) {
    NotBuilt("Text::GetParagraphFormat");
}

}  // namespace Editor
