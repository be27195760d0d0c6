#pragma once

#include <cstddef>
#include <cstdint>

// Bounds on the HTML and MathML readers, kept in one place. Within them every source, however
// crafted, is read in time linear in its length, in bounded stack and into a bounded document.
namespace HtmlReaderLimits {

// The longest source taken, in UTF-16 units: far beyond any clipboard a person fills.
constexpr int64_t kMaxSourceUnits = int64_t{1} << 25;
// Containers open inside one another; deeper ones are read as tags the reader does not know,
// their content going to the enclosing element.
constexpr int kMaxNesting = 100;
// Attributes of one tag, and the longest name or attribute kept whole; the rest is dropped.
constexpr size_t kMaxAttributes = 256;
constexpr size_t kMaxTagToken = 1 << 16;
// The longest character reference between "&" and ";".
constexpr int kMaxEntityLength = 32;
// Tables grow row by row and column by column up to these sizes; further cells add their content
// to the last cell reached.
constexpr int32_t kMaxTableRows = 1000;
constexpr int32_t kMaxTableColumns = 64;
constexpr int32_t kMaxTableCells = 1 << 16;
// Lines of a system built from a MathML table; further rows join the last line.
constexpr int32_t kMaxMathTableLines = 256;
// Font heights that size and heading tags compute are kept within this many pixels.
constexpr int32_t kMaxFontHeight = 1000;

}  // namespace HtmlReaderLimits

namespace HtmlReaderLimits {

// The largest local picture file a pasted document may name.
constexpr int64_t kMaxPictureFileBytes = int64_t{1} << 26;

}  // namespace HtmlReaderLimits
