#include "TexFormulaKit.h"

#include <gtest/gtest.h>

#include "document/FormulaObject.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "support/ConvertedText.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"

namespace textest {

TeXDocument::TeXDocument(std::string_view spec)
    : layout(documenttest::BuildStyledLayout(spec)),
      converter(HTMLConverter2::FunctionNames{}, false, u"english") {
    converter.SetTargetLayout(layout.get());
}

BuiltFormula BuildTeX(std::u16string_view tex, int dialect) {
    TeXDocument document;
    auto* formula =
        dynamic_cast<Editor::FormulaObject*>(document.layout->InsertFormula(0, nullptr));
    BuiltFormula out;
    if (!formula) return out;
    out.preparedText = tex;
    int32_t position = 0;
    out.prepared =
        document.converter.ParseTeX(out.preparedText, position, HTMLConverter2::kTeXPrepare);
    std::u16string source = out.preparedText;
    position = 0;
    out.built = document.converter.ParseTeX(source, position, HTMLConverter2::kTeXBuild);
    out.fault = document.converter.LastTeXFault();
    out.tree = formulatest::PrintElement(*formula->GetRootRow());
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

std::string RoundTripFault(std::u16string_view tex, int dialect) {
    const BuiltFormula first = BuildTeX(tex, dialect);
    const BuiltFormula second = BuildTeX(first.written);
    if (second.endTree == first.endTree && second.built == 1) return {};
    return Utf16ToUtf8(std::u16string(tex)) + " -> " + Utf16ToUtf8(first.written) + ": " +
           first.endTree + " != " + second.endTree;
}

std::string FirstFormulaTree(Editor::Layout& layout) {
    auto* formula = dynamic_cast<Editor::FormulaObject*>(layout.GetFirstFormulaObject());
    return formula ? formulatest::PrintElement(*formula->GetRootRow()) : "none";
}

}  // namespace textest
