#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "convert/HTMLConverter2.h"
#include "document/flow/Layout.h"

namespace textest {

// A paragraph with known default fonts, and a converter that builds formulas in it.
struct TeXDocument {
    // The layout's blocks in the document printer's form.
    explicit TeXDocument(std::string_view spec = R"("|")");
    std::unique_ptr<Editor::Layout> layout;
    HTMLConverter2 converter;
};

// What a prepare pass and a build pass over a TeX text make of it in a new formula object: the
// results of both passes, the prepared text and the formula's tree (support/ElementPrinter form,
// with the caret where the build left it).
struct BuiltFormula {
    int prepared = 0;
    int built = 0;
    std::u16string preparedText;
    std::string tree;
    HTMLConverter2::TeXFault fault = HTMLConverter2::TeXFault::kNone;
    // The tree with the caret moved to the formula's end, and the TeX the LaTeX writer makes of
    // the formula (without the blanks and dollars around it).
    std::string endTree;
    std::u16string written;
};
// dialect: the LaTeX writer's dialect that writes the formula back.
BuiltFormula BuildTeX(std::u16string_view tex, int dialect = 1);

// A document of one paragraph holding the formula the TeX text builds, measured; null when the
// text does not build whole.
std::unique_ptr<Editor::Layout> TeXFormulaDocument(std::u16string_view tex);

// A TeX text, the tree it builds and the result of the build pass.
struct TreeCase {
    std::u16string_view tex;
    const char* tree;
    int built = 1;
};
// Builds each case and expects its tree and result.
void ExpectTrees(std::span<const TreeCase> cases);

// Reads the TeX, writes the formula back and reads that again: empty when both readings give
// the same tree, else what differs.
std::string RoundTripFault(std::u16string_view tex, int dialect = 1);

// The tree of the first formula object of the layout, "none" when there is none.
std::string FirstFormulaTree(Editor::Layout& layout);

}  // namespace textest
