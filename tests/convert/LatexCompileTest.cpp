#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "document/flow/Table.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "pictures/DibPictureWriter.h"
#include "pictures/ImageObject.h"
#include "pictures/PictureNumbers.h"
#include "platform/FileStream.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "support/ConvertDocuments.h"
#include "support/FormulaCases.h"
#include "support/OutsideTools.h"
#include "support/ScratchFolder.h"
#include "support/TestOutput.h"
#include "support/TexCorpus.h"

// The outside check of the LaTeX writer: a document with every element type, every symbol the
// palettes insert, escaped text, a table, numbered formulas and pictures, written as a LaTeX
// document, compiles with pdflatex without errors.

namespace {

using converttest::HasProgram;
using converttest::PlaceObjects;

struct SymbolSpec {
    char16_t code;
    int style;
};

// Every symbol of the symbol styles, in one formula.
std::vector<SymbolSpec> EverySymbol() {
    std::vector<SymbolSpec> symbols;
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        for (int style :
             {MESymbol::kStyleGreek, MESymbol::kStyleFraktur, MESymbol::kStyleDoubleStruck}) {
            symbols.push_back({c, style});
            symbols.push_back({static_cast<char16_t>(c - u'A' + u'a'), style});
        }
    }
    for (char16_t c : std::u16string_view(
             u"()hD\u00d7\u2020\u2113\u2135\u2190\u2192\u2194\u21d0\u21d2\u21d4\u2200\u2202\u2203"
             u"\u2204\u2205\u2206\u2207\u2208\u2209\u220e\u220f\u2210\u2211\u2217\u2218\u221e"
             u"\u2220\u2225\u2227\u2228\u2229\u222a\u222b\u222c\u222d\u222e\u223d\u2245\u2248"
             u"\u2261\u2262\u2264\u2265\u2282\u2283\u2284\u2285\u2286\u2287\u2295\u2297\u22a5"
             u"\u2309\u25a1")) {
        symbols.push_back({c, MESymbol::kStyleFaceByCode});
    }
    for (char16_t c :
         std::u16string_view(u"+\u2212\u00b7=<>\u2264\u2265\u2260\u00b0#$%&_{}\\~^\u00a0a1")) {
        symbols.push_back({c, MESymbol::kStylePlain});
    }
    for (int style = MESymbol::kStylePlusMinus; style <= MESymbol::kStyleEuler; ++style) {
        symbols.push_back({0, style});
    }
    symbols.push_back({0, MESymbol::kStyleSquare});
    return symbols;
}

std::unique_ptr<Editor::ExtObject> SymbolsFormula(const std::vector<SymbolSpec>& symbols) {
    auto formula = documenttest::TypedFormula("");
    MESequence& root = *formula->GetRootRow();
    for (const SymbolSpec& spec : symbols) {
        auto symbol = std::make_unique<MESymbol>(nullptr);
        symbol->SetCode(spec.code);
        symbol->SetStyle(spec.style);
        root.InsertAt(root.GetCount(), std::move(symbol));
    }
    return formula;
}

std::unique_ptr<Editor::ExtObject> Picture(int width, int height) {
    auto picture = std::make_unique<Editor::ImageObject>(u"", u"");
    picture->CopyBitmapFrom(Bitmap(width, height, RGB(200, 60, 40)));
    picture->Recalc(nullptr, -1, -1);
    return picture;
}

// The document: a paragraph of escaped text, one paragraph per formula case, the symbols, a
// table holding a formula, a numbered formula and two pictures.
std::unique_ptr<Editor::Layout> CorpusDocument() {
    const auto& cases = converttest::FormulaCases();
    std::string spec = "\"Escapes: %_&$#\u00b6";
    for (size_t i = 0; i < cases.size(); ++i) spec += "{1}\u00b6";
    spec += "{1}\u00b6{5}{2}{6}\" T2x1[\"{1}\"/\"cell\"] \"\"";
    auto layout = documenttest::BuildStyledLayout(spec);

    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    for (const auto& c : cases) objects.push_back(converttest::Formula(c.keys));
    objects.push_back(SymbolsFormula(EverySymbol()));
    objects.push_back(converttest::NumberedFormula(*layout, "<I:1>a<D>b<R>"));
    objects.push_back(Picture(120, 80));
    objects.push_back(converttest::CaptionedPicture(*layout, Picture(60, 60), u"Caption {1}"));
    PlaceObjects(*layout, 0, std::move(objects));

    auto& table = static_cast<Editor::Table&>(*layout->GetElement(1));
    table.GetCell(0, 0)->SetWidth(6000, 1);
    table.GetCell(1, 0)->SetWidth(3000, 1);
    std::vector<std::unique_ptr<Editor::ExtObject>> inCell;
    inCell.push_back(converttest::Formula("<I:28>y<R>+<I:30>z<R>"));
    PlaceObjects(*table.GetCell(0, 0), 0, std::move(inCell));
    return layout;
}

// The error lines of a LaTeX log and the two lines after each.
std::string Errors(const std::string& logPath) {
    std::ifstream log(logPath);
    std::string line, errors;
    int after = 0;
    while (std::getline(log, line)) {
        if (line.starts_with("!")) after = 3;
        if (after > 0) {
            errors += line + "\n";
            --after;
        }
    }
    return errors;
}

// Compiles the LaTeX file in the folder; the errors of the log when it does not compile.
std::string CompileErrors(const shelltest::ScratchFolder& folder, const std::string& name) {
    const std::string run = "cd '" + folder.Path() +
                            "' && pdflatex -interaction=nonstopmode -halt-on-error " + name +
                            ".tex > /dev/null 2>&1";
    if (std::system(run.c_str()) == 0 && shelltest::Exists(folder / (name + ".pdf"))) return "";
    return "did not compile:\n" + Errors(folder / (name + ".log"));
}

// The lines of a log that tell of characters no font of the document shows.
std::string MissingCharacters(const std::string& logPath) {
    std::ifstream log(logPath);
    std::string line, missing;
    while (std::getline(log, line)) {
        if (line.find("Missing character") != std::string::npos) missing += line + "\n";
    }
    return missing;
}

// Text in the scripts of the editor's users, in paragraphs and in formulas.
constexpr std::u16string_view kScripts[] = {
    u"Fran\u00e7ais: \u00e9t\u00e9, \u0153uvre, \u00ab guillemets \u00bb; Polski: "
    u"\u0142\u00f3d\u017a;"
    u" Deutsch: Stra\u00dfe; \u00cdslenska: \u00fe\u00f0 < > | \u2013 \u201cq\u201d \u20ac",
    u"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac: \u03b1\u03c1\u03b9\u03b8\u03bc\u03cc\u03c2 "
    u"\u03c0 \u03ba\u03b1\u03b9 \u03a9",
    u"\u0420\u0443\u0441\u0441\u043a\u0438\u0439: \u041f\u0440\u0438\u0432\u0435\u0442, "
    u"\u043c\u0438\u0440! \u0401\u0436 \u0449\u044e \u044a\u044d\u044f",
    u"\u4e2d\u6587\u6587\u5b57\uff0c\u3072\u3089\u304c\u306a\u3068\u30ab\u30bf\u30ab\u30ca\u3002",
    u"\u2200\u03b5>0 \u2203\u03b4: |x| \u2264 \u03b4 \u21d2 x \u2208 \u211d, \u2211 \u222b \u221e "
    u"\u00b1 \u00d7",
    u"\ud55c\uad6d\uc5b4 \U0001F600 \u05e2\u05d1\u05e8\u05d9\u05ea",
};

// A document of every formula of the TeX corpus, read as the readers read them, and of the
// scripts as text and, each character typed, inside a formula.
std::unique_ptr<Editor::Layout> CorpusAndScriptsDocument(HTMLConverter2& converter) {
    auto layout = documenttest::BuildStyledLayout("\"|\"");
    converter.SetTargetLayout(layout.get());
    for (std::u16string_view text : kScripts) {
        for (char16_t c : text) layout->TypeChar(c, 0, 0, 1, nullptr, nullptr);
        layout->TypeChar(u' ', 0, 0, 1, nullptr, nullptr);
        layout->InsertFormula(0, nullptr);
        for (char16_t c : text) {
            if (c != u' ') layout->TypeChar(c, 0, 0, 1, nullptr, nullptr);
        }
        layout->MoveCaretRight(0, 0, 0);
        layout->NewParagraph(nullptr, 1, nullptr);
    }
    for (const std::u16string& tex : converttest::TeXCorpus()) {
        converter.InsertTeXFormula(tex);
        layout->NewParagraph(nullptr, 1, nullptr);
    }
    return layout;
}

// The LaTeX document of every corpus formula and of the text of every script compiles, and
// shows every character but those no font at hand has (which are written as their codes).
TEST(LatexCompileTest, TheCorpusAndEveryScriptCompile) {
    if (!HasProgram("pdflatex"))
        GTEST_SKIP() << "pdflatex is missing: the LaTeX output is not compiled";
    if (converttest::Output("kpsewhich CJKutf8.sty").empty())
        GTEST_SKIP() << "the CJK package is missing: install latex-cjk-common and "
                        "latex-cjk-chinese-arphic-gbsn00lp";
    shelltest::ScratchFolder folder;
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    auto layout = CorpusAndScriptsDocument(converter);
    for (const auto& [kind, name] : {std::pair{uint8_t{3}, std::string("scripts")},
                                     std::pair{uint8_t{2}, std::string("body")}}) {
        FileStream file;
        ASSERT_EQ(file.Open(folder / (name + ".tex"),
                            FileStream::kWrite | FileStream::kCreate | FileStream::kTruncate),
                  0);
        EXPECT_TRUE(
            converter.WriteTeX(*layout, file, kind, Utf8ToUtf16(folder / (name + ".tex")), u""));
    }
    EXPECT_EQ(CompileErrors(folder, "scripts"), "");
    EXPECT_EQ(MissingCharacters(folder / "scripts.log"), "");

    // The body alone, without its own preamble, compiles in a plain frame of the AMS packages
    // when it holds no text that asks for a font of its own.
    HTMLConverter2 plain(HTMLConverter2::FunctionNames{}, false, u"english");
    auto formulas = documenttest::BuildStyledLayout("\"|\"");
    plain.SetTargetLayout(formulas.get());
    for (const std::u16string& tex : converttest::TeXCorpus()) plain.InsertTeXFormula(tex);
    {
        MemoryStream body;
        plain.WriteTeX(*formulas, body, 2, u"", u"");
        std::ofstream frame(folder / "framed.tex", std::ios::binary);
        frame << "\\documentclass{article}\n\\usepackage{amsmath,amssymb}\n\\begin{document}\n";
        frame.write(reinterpret_cast<const char*>(body.Data().data()),
                    static_cast<std::streamsize>(body.Data().size()));
        frame << "\n\\end{document}\n";
    }
    EXPECT_EQ(CompileErrors(folder, "framed"), "");

    if (HasProgram("pdftoppm")) {
        const std::string page = "pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + folder.Path() +
                                 "scripts.pdf' '" + testsupport::TestOutputPath("latex-scripts") +
                                 "'";
        EXPECT_EQ(std::system(page.c_str()), 0);
    }
}

TEST(LatexCompileTest, TheLatexDocumentCompiles) {
    if (!HasProgram("pdflatex"))
        GTEST_SKIP() << "pdflatex is missing: the LaTeX output is not compiled";

    auto numbers = std::make_shared<std::atomic<int32_t>>(1);
    RegisterDibPictureWriter();
    Editor::SetPictureNumberSource([numbers] { return numbers->fetch_add(1); });
    shelltest::ScratchFolder folder;
    auto layout = CorpusDocument();
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    converter.SetSessionName(u"corpus");
    {
        FileStream file;
        ASSERT_EQ(file.Open(folder / "doc.tex",
                            FileStream::kWrite | FileStream::kCreate | FileStream::kTruncate),
                  0);
        EXPECT_TRUE(converter.WriteTeX(*layout, file, 3, Utf8ToUtf16(folder / "doc.tex"), u""));
    }
    Editor::SetPictureNumberSource({});

    const std::string run = "cd '" + folder.Path() +
                            "' && pdflatex -interaction=nonstopmode -halt-on-error doc.tex "
                            "> /dev/null 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0) << Errors(folder / "doc.log");
    ASSERT_TRUE(shelltest::Exists(folder / "doc.pdf"));

    // The first page as a picture beside the test output, for a person to look at.
    if (HasProgram("pdftoppm")) {
        const std::string page = "pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + folder.Path() +
                                 "doc.pdf' '" + testsupport::TestOutputPath("latex-document") + "'";
        EXPECT_EQ(std::system(page.c_str()), 0);
    }
}

}  // namespace
