#pragma once

#include <string_view>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"

// A document of paged content for the document benchmarks: a paragraph block a page (3,000
// symbols in paragraphs of 400, a style run every 50 symbols, alternately plain and bold, and a
// formula (x + 1/2) every 200) followed by a table of 3 x 2 cells with text and formulas, on A4
// pages with 2.5 cm margins.

namespace benchdoc {

// The page metrics and the line width of an editing window on A4.
void SetPageAndWidth(Editor::Layout& layout);

// Fills an empty layout with that many pages and sets its page and width; nothing is laid out.
void FillPagedDocument(Editor::Layout& layout, int pages);

// The same pages of text and formulas without the tables: one paragraph block, as a paper
// without tables is.
void FillTextDocument(Editor::Layout& layout, int pages);

// One table of 3 columns and that many rows of short texts between two empty paragraph blocks.
void FillLongTable(Editor::Layout& layout, int rows);

// The word is typed at the start and at the end of every paragraph block of the layout, and the
// caret goes to the document's start.
void PlantWord(Editor::Layout& layout, std::u16string_view word);

// A text of the document's default format holding the word (a find or replace text), copied
// into target.
void TypeInto(const Editor::Layout& document, std::u16string_view word, Editor::Text& target);

}  // namespace benchdoc
