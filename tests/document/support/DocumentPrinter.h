#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Editor {
class Layout;
class Text;
}  // namespace Editor

namespace documenttest {

// A compact one-line form of a layout for test expectations, and a builder that reads the same
// form back.
//
// Blocks are separated by blanks. A paragraph block prints as its symbols in double quotes,
// "\u00b6" for a paragraph end and {N} for an embedded object of type N ({?} when no object of
// the chain stands there). In the layout's caret block "|" marks the caret; in the anchor block
// "^" marks the anchor where it differs from the caret. A table prints as T<columns>x<rows>
// followed by its cells in brackets, separated by "/", each cell as a layout: T2x1["a"/""]. The
// caret marks continue into the caret cell of a caret table.
//
// The builder appends the blocks as written, without normalising. An object {N} becomes a
// ProbeObject of type N. A table may be written without cells (T2x2), which gives empty cells.
// One style of the layout's default text font covers each paragraph block.
std::string PrintLayout(const Editor::Layout& layout);
std::string PrintText(const Editor::Text& text);

std::unique_ptr<Editor::Layout> BuildLayout(std::string_view spec);
// Fills a layout made elsewhere (a cell, a fragment) from the form.
void FillLayout(Editor::Layout& layout, std::string_view spec);

}  // namespace documenttest
