#pragma once

#include "document/flow/Layout.h"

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

}  // namespace benchdoc
