#pragma once

#include <cstdint>

// Limits on what a document may hold, in one place. Every reader of outside bytes (files, the
// clipboard, the journal, the solver) refuses what lies beyond them, and every edit that would
// pass one is refused too, so that whatever exists saves and loads again.
namespace Editor {

// Tables inside table cells inside ... and captions inside captioned objects.
constexpr int kMaxBlockNesting = 32;
// Blocks of one layout, symbols of one paragraph block, objects of one paragraph block.
constexpr int32_t kMaxBlocks = 1 << 20;
constexpr int32_t kMaxSymbols = 1 << 26;
constexpr int32_t kMaxObjects = 1 << 20;
// Cells of one table (columns x rows), and columns or rows on their own.
constexpr int32_t kMaxTableCells = 1 << 16;
constexpr int32_t kMaxTableSide = 1 << 12;
// Records of one caret snapshot: enough for a selection over every block of the largest
// layout (two records a paragraph block), so that what a capture writes always reads back.
constexpr int32_t kMaxCursorRecords = 1 << 22;
// Font heights in records (a crafted INT_MIN must never reach an abs()).
constexpr int32_t kMaxFontHeight = 32767;
// Further lines a formula folded into a narrow line is drawn on; the rest of a formula that
// would need more stays hidden.
constexpr int kMaxFormulaExtraLines = 1000;
// Pixels of a picture an object renders itself to (16384 x 4096).
constexpr int64_t kMaxRenderedPixels = int64_t{1} << 26;

}  // namespace Editor
