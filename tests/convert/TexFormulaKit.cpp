#include "TexFormulaKit.h"

#include "document/FormulaObject.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"

namespace textest {

TeXDocument::TeXDocument(std::string_view spec)
    : layout(documenttest::BuildStyledLayout(spec)),
      converter(HTMLConverter2::FunctionNames{}, false, u"english") {
    converter.SetTargetLayout(layout.get());
}

BuiltFormula BuildTeX(std::u16string_view tex) {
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
    return out;
}

std::string FirstFormulaTree(Editor::Layout& layout) {
    auto* formula = dynamic_cast<Editor::FormulaObject*>(layout.GetFirstFormulaObject());
    return formula ? formulatest::PrintElement(*formula->GetRootRow()) : "none";
}

}  // namespace textest
