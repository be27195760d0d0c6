#pragma once

#include <cstdint>

// The arithmetic of a formula folded into lines of equal width. Written without loops over
// lines, so that a line width or height of 0 or less, which a narrow offer with a grown indent
// or a stored record can give, never makes a caller spin.
namespace Editor::FormulaFold {

// The further lines below the first that a root row rootWidth wide needs when each line shows
// lineWidth pixels of it: rootWidth / lineWidth, 0 when lineWidth is not positive. Never more
// than kMaxFormulaExtraLines, nor so many that the folded height passes the largest
// coordinate a formula holds.
int ExtraLines(int rootWidth, int lineWidth, int lineHeight);

// How many steps of step take value down to limit or below; 0 when it is there already or
// step is not positive.
int64_t StepsDown(int64_t value, int64_t limit, int64_t step);

// A point moved by whole lines, kept within a range where sums and differences of coordinates
// stay within int.
int ClampCoordinate(int64_t value);

}  // namespace Editor::FormulaFold
