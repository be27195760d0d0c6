#pragma once

#include <vector>

namespace Editor {
class Text;
}  // namespace Editor

namespace documenttest {

// Gives a paragraph block laid-out lines without a layout pass, and marks it laid out, so that
// edits can be checked by the line ranges they mark dirty. Each listed end position ends one
// line; a line ends its paragraph when a symbol 13 stands at its end (which the line then
// holds) or when it ends at the symbol count. A text ending with a symbol 13 gets an empty
// closing line. Lines are 30 pixels high with ascent 24; each line has one run over its symbols.
// The ends must rise and the last one must be the symbol count; the block has no lines yet.
void GiveFakeLines(Editor::Text& text, const std::vector<int>& lineEnds);

// One line per paragraph.
void GiveParagraphLines(Editor::Text& text);

}  // namespace documenttest
