#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formula/row/MESequence.h"

class FormulaFontSet;
class MEObject;

namespace formulatest {

using Bytes = std::vector<uint8_t>;

// The document version the records of the tests are written with unless a test says otherwise.
constexpr int kRecordVersion = 14;

// The element's record; the test fails when the save reports failure.
Bytes Saved(const MEObject& element, bool layout, int version = kRecordVersion);

struct LoadResult {
    std::unique_ptr<MEObject> element;
    // True only when the record loaded and was the whole input.
    bool ok;
};

// Reads an element record from its tag on into the parent row, as a row's loader does.
LoadResult Loaded(const Bytes& bytes, bool layout, MESequence& parent,
                  int version = kRecordVersion);

// Whether any record made of a strict prefix of bytes loads; a record cut short must not.
bool AnyPrefixLoads(const Bytes& bytes, bool layout);

// A formula typed into a root row, coloured and measured with the symbol fixture's fonts and
// placed at (3, 4), so that every layout field has a value.
struct Typed {
    explicit Typed(std::string_view keys);
    MEObject& First() const { return *root.GetAt(0); }
    MESequence root{nullptr};
};

// Pieces of expected records as hex text, each with a space before it: the eight base fields of
// the element, a font set's record, a row's record.
std::string Base(const MEObject& element);
std::string Fonts(const FormulaFontSet& fonts);
std::string Row(const MESequence& row, bool layout);

}  // namespace formulatest
