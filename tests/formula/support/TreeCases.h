#pragma once

#include <string_view>
#include <vector>

class MESequence;

namespace formulatest {

// Keys played into a new root row after the start keys, and the tree (ElementPrinter) and caret
// path that result; a null caret path is not checked.
struct TreeCase {
    const char* name;
    const char* keys;
    const char* tree;
    const char* caret;
};

void ExpectTrees(std::string_view start, const std::vector<TreeCase>& cases);
inline void ExpectTrees(const std::vector<TreeCase>& cases) { ExpectTrees({}, cases); }

}  // namespace formulatest
