#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

#include "formula/interface/MEObject.h"

// Bounds on formula trees, kept in one place. A tree within them loads, measures and draws
// without exhausting the stack or memory; records that break them are rejected.
namespace ElementLimits {

// How deep a row that holds elements may lie, counted in ancestors: the part row of a fraction
// in the root row has two (the fraction and the root). Far beyond any formula a person writes,
// far below what the stack takes.
constexpr int kMaxNestingDepth = 256;

// Most children a row may hold: hundreds of lines of a formula in one row, and few enough that a
// row at the limit is measured, drawn, edited and stored in a moment.
constexpr int32_t kMaxRowChildren = 1 << 14;

// Most rows a grid or a stack of rows holds (cells of a matrix or a series table, rows of a
// system): far beyond any formula a person writes, and a grid within it never overflows a
// product of its row and column counts.
constexpr int32_t kMaxCells = 1 << 16;

// The number of ancestors of the element, counted no further than kMaxNestingDepth + 1.
int NestingDepth(const MEObject& element);

// Whether a row at this place may hold elements. A deeper row is left empty by the loader and
// is not descended into by the passes over the tree.
inline bool MayHoldChildren(const MEObject& row) {
    return NestingDepth(row) < kMaxNestingDepth;
}

// How far below the row that holds a compound element its deepest row lies: the element lies
// one level below, its parts two, and the rows inside the parts that are elements themselves
// (the exponent of a function's power, the content of a logarithm's brackets) three.
constexpr int kDeepestPartLevel = 3;

// Whether a compound element made in this row would have parts that may hold elements.
inline bool MayNestElements(const MEObject& row) {
    return NestingDepth(row) + kDeepestPartLevel < kMaxNestingDepth;
}

// How many levels below the element the deepest row that holds elements lies: 0 when the
// element is such a row itself, -1 when it holds none (a symbol, an element with empty parts).
// Counts no further than kMaxNestingDepth + 1.
int DeepestHoldingRow(const MEObject& element);

// Whether the elements may become children of a row that lies rowDepth levels deep: the row may
// hold elements, and no row inside them that holds elements comes to lie too deep.
bool FitInRowAt(int rowDepth, std::span<const std::unique_ptr<MEObject>> elements);

// Whether the elements may go into a part of a compound element made in this row, however deep
// the class holds that part (kDeepestPartLevel): what takes in a selection or the argument of a
// recognised function name asks it before it changes anything.
inline bool MayNestInPart(const MEObject& row,
                          std::span<const std::unique_ptr<MEObject>> elements) {
    return MayNestElements(row) && FitInRowAt(NestingDepth(row) + kDeepestPartLevel, elements);
}

// How far a sum of sizes or positions may reach either way. Half the range a record may hold,
// so that the small offsets an element adds on its own (a symbol's shift, a frame's margin)
// still give geometry that loads again.
constexpr int kMaxLayoutExtent = MEObject::kMaxCoordinate / 2;

// A sum of sizes or positions held within kMaxLayoutExtent, whatever sizes a crafted formula
// reaches.
inline int ClampedSum(int64_t a, int64_t b) {
    return static_cast<int>(std::clamp<int64_t>(a + b, -kMaxLayoutExtent, kMaxLayoutExtent));
}

}  // namespace ElementLimits
