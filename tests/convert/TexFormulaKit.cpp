/*
 * Runs TeX text through the converter's prepare and build passes in a new document and turns the
 * outcome into strings that tests can compare. BuildTeX gathers the results of both passes, the
 * trees and the text written back; ExpectTrees and RoundTripFault work from that record, while
 * TeXFormulaDocument shares the two passes through ReadInto but hands over the document itself.
 * Each text gets its own TeXDocument, so no caret, fault or dialect carries over to the next.
 */
#include "TexFormulaKit.h"

#include <gtest/gtest.h>

#include "document/objects/FormulaObject.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/Utf16.h"
#include "support/ConvertedText.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"

namespace textest {

TeXDocument::TeXDocument(std::string_view spec)
    : layout(documenttest::BuildStyledLayout(spec)),
      converter(HTMLConverter2::FunctionNames{}, false, u"english") {
    // The converter gets a bare pointer. The struct declares layout before converter, so the
    // layout is destroyed after it.
    converter.SetTargetLayout(layout.get());
}

namespace {

// The prepare and the build pass over the TeX text in a new formula of the document: the
// formula, null when none could be inserted.
Editor::FormulaObject* ReadInto(TeXDocument& document, std::u16string_view tex, BuiltFormula& out) {
    auto* formula =
        dynamic_cast<Editor::FormulaObject*>(document.layout->InsertFormula(0, nullptr));
    if (!formula) return nullptr;
    out.preparedText = tex;
    int32_t position = 0;
    out.prepared =
        document.converter.ParseTeX(out.preparedText, position, HTMLConverter2::kTeXPrepare);
    // The build pass works on a copy, so preparedText keeps what the prepare pass left. The
    // position goes back to 0 because the first pass moved it.
    std::u16string source = out.preparedText;
    position = 0;
    out.built = document.converter.ParseTeX(source, position, HTMLConverter2::kTeXBuild);
    out.fault = document.converter.LastTeXFault();
    return formula;
}

}  // namespace

BuiltFormula BuildTeX(std::u16string_view tex, int dialect) {
    TeXDocument document;
    BuiltFormula out;
    auto* formula = ReadInto(document, tex, out);
    if (!formula) return out;
    out.tree = formulatest::PrintElement(*formula->GetRootRow());
    // The caret is part of the printed tree, so the first print has to come before this move.
    formula->CaretToEnd();
    out.endTree = formulatest::PrintElement(*formula->GetRootRow());
    MemoryStream stream;
    document.converter.SetTeXDialect(dialect);
    document.converter.SetStream(&stream);
    document.converter.WriteTeXFormula(*formula);
    out.written = converttest::Units(stream);
    // " $" ... "$ " around the formula's own text.
    if (out.written.size() >= 4) out.written = out.written.substr(2, out.written.size() - 4);
    return out;
}

void ExpectTrees(std::span<const TreeCase> cases) {
    for (const TreeCase& c : cases) {
        const BuiltFormula built = BuildTeX(c.tex);
        EXPECT_EQ(built.tree, c.tree) << Utf16ToUtf8(c.tex);
        EXPECT_EQ(built.built, c.built) << Utf16ToUtf8(c.tex);
    }
}

std::unique_ptr<Editor::Layout> TeXFormulaDocument(std::u16string_view tex) {
    TeXDocument document;
    BuiltFormula out;
    Editor::FormulaObject* formula = ReadInto(document, tex, out);
    if (!formula || out.built != 1) return nullptr;
    // Measured as the window measures it, so that its parts have their sizes.
    RasterDeviceContext dc;
    formula->Recalc(&dc, 600, -1);
    return std::move(document.layout);
}

std::string RoundTripFault(std::u16string_view tex, int dialect) {
    const BuiltFormula first = BuildTeX(tex, dialect);
    const BuiltFormula second = BuildTeX(first.written);
    // Comparing endTree puts the caret at the end in both readings. The build result is checked
    // too, so that a second reading that stopped early does not pass as a match.
    if (second.endTree == first.endTree && second.built == 1) return {};
    return Utf16ToUtf8(std::u16string(tex)) + " -> " + Utf16ToUtf8(first.written) + ": " +
           first.endTree + " != " + second.endTree;
}

std::string FirstFormulaTree(Editor::Layout& layout) {
    auto* formula = dynamic_cast<Editor::FormulaObject*>(layout.GetFirstFormulaObject());
    return formula ? formulatest::PrintElement(*formula->GetRootRow()) : "none";
}

}  // namespace textest
