#pragma once

#include <cstdint>

#include "document/record/DocumentLimits.h"

// Bounds on the values of document records, beside the counts of DocumentLimits.h. A reader
// refuses a record that holds a value beyond them, and a writer refuses to write one, so that
// every record written reads back.
namespace Editor {

// Paper width and height of a page, 1/100 mm (about 10 m).
constexpr int32_t kMaxPaperSize = 1 << 20;
// Paragraph indents, pixels: more than the widest page is wide at any screen density.
constexpr int32_t kMaxParagraphOffset = 1 << 17;
// Line spacing multiplies the 30-pixel line pitch.
constexpr float kMaxLineSpacing = 100.0f;
// Ascent and descent of a style, pixels: beyond any font, small enough to add up safely.
constexpr int32_t kMaxFontMetric = 1 << 20;
// Coordinates of a cached line, pixels: thousands of pages, and sums of two never overflow.
constexpr int32_t kMaxLayoutCoordinate = 1 << 28;
// Block records open at once while a record is read: the root layout and its paragraph block,
// and at most two more (a cell layout and its block, or a caption) per level of nesting.
constexpr int kMaxRecordNesting = 2 * kMaxBlockNesting + 2;

}  // namespace Editor
