#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "convert/HTMLConverter2.h"
#include "document/Layout.h"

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
};
BuiltFormula BuildTeX(std::u16string_view tex);

// The tree of the first formula object of the layout, "none" when there is none.
std::string FirstFormulaTree(Editor::Layout& layout);

}  // namespace textest
