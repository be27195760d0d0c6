/*
 * Runs every case on a row of its own, rebuilt from the start keys, so no case sees another's
 * edits. Failures carry the case name and don't stop the remaining cases.
 */
#include "support/TreeCases.h"

#include <gtest/gtest.h>

#include "formula/row/MESequence.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"

namespace formulatest {

void ExpectTrees(std::string_view start, const std::vector<TreeCase>& cases) {
    for (const TreeCase& c : cases) {
        auto root = Built(start);
        PlayKeys(*root, c.keys, nullptr);
        EXPECT_EQ(PrintElement(*root), c.tree) << c.name;
        if (c.caret) {
            EXPECT_EQ(CaretPath(*root), c.caret) << c.name;
        }
    }
}

}  // namespace formulatest
