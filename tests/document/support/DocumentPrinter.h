#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Editor {
class Layout;
class ScribedExtObject;
class Text;
}  // namespace Editor

namespace documenttest {

// A compact one-line form of a layout for test expectations, and a builder that reads the same
// form back.
//
// Blocks are separated by blanks. A paragraph block prints as its symbols in double quotes,
// "\u00b6" for a paragraph end and {N} for an embedded object of type N ({?} when no object of
// the chain stands there); a captioned object shows its caption with its caret marks:
// {5:"(1.1)|"}. In the layout's caret block "|" marks the caret; in the anchor block
// "^" marks the anchor where it differs from the caret. A table prints as T<columns>x<rows>
// followed by its cells in brackets, separated by "/", each cell as a layout: T2x1["a"/""]. The
// caret marks continue into the caret cell of a caret table.
//
// The builder appends the blocks as written, without normalising. An object {N} becomes a
// ProbeObject of type N. A table may be written without cells (T2x2), which gives empty cells.
// One style of the layout's default text font covers each paragraph block.
std::string PrintLayout(const Editor::Layout& layout);
std::string PrintText(const Editor::Text& text);

// The style runs of a paragraph block, separated by blanks: each run's length followed by what
// sets its format apart from the block's default text format: "b" bold, "i" italic, "u"
// underline, "s" strike-out, "h<n>" a height of n, "'Face'" another face, "#<hex>" another
// colour (the COLORREF value). "3 2bi 1#ff": three plain symbols, two bold italic, one red.
std::string PrintRuns(const Editor::Text& text);

// The paragraph records: "L", "C" or "R" for the alignment (the number for any other value),
// followed by "*<spacing>" when the line spacing is not 1, "<<n" and ">>n" for offsets that are
// not 0; separated by blanks: "L C*1.5 R<<10".
std::string PrintParagraphs(const Editor::Text& text);

// The dirty line ranges: "first-last:delta", separated by blanks; "" when there are none.
std::string PrintDirtyRanges(const Editor::Text& text);

std::unique_ptr<Editor::Layout> BuildLayout(std::string_view spec);
// The same with known default formats: text in "Times New Roman" -16, black; formulas in
// "Cambria Math" -16, colour 0x800000. Each paragraph block's one run takes the text format.
std::unique_ptr<Editor::Layout> BuildStyledLayout(std::string_view spec);

// Fills a layout made elsewhere (a cell, a fragment) from the form.
void FillLayout(Editor::Layout& layout, std::string_view spec);

// --- Small helpers of the document tests.
// The length of the UTF-8 character that begins with this byte.
size_t Utf8CharLength(unsigned char lead);
// The caret block of a layout that the test knows to be a paragraph block.
Editor::Text* CaretText(Editor::Layout& layout);
// The captioned object at a position of the caret block, or null.
Editor::ScribedExtObject* CaptionedAt(Editor::Layout& layout, int pos);
// A parameterised case's name from its description: letters and digits kept, the rest '_'.
std::string CaseName(std::string_view description);

}  // namespace documenttest
