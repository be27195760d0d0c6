#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "TexFormulaKit.h"
#include "convert/DocxDocument.h"
#include "convert/DocxFieldResult.h"
#include "convert/WordExport.h"
#include "document/flow/Layout.h"
#include "pictures/DibPictureWriter.h"
#include "platform/RasterDeviceContext.h"
#include "platform/Utf16.h"
#include "support/DocumentPrinter.h"
#include "support/ScratchFolder.h"
#include "support/TestOutput.h"
#include "support/WordTestKit.h"

// The .docx writer: the document Word's calls build (text, fields, tables, pictures where the
// selection put them), and the package, checked by unzip, xmllint and python-docx where those
// are installed.

namespace {

namespace fs = std::filesystem;
using wordtest::HasProgram;
using wordtest::Output;

// The content in a compact form: blocks separated by blanks, a paragraph as its text in
// quotes with {EQ code} for a field and {P} for a picture, a table as T<columns>x<rows> and its
// cells in brackets separated by "/".
std::string Print(const DocxContent& content, const std::vector<DocxBlock>& blocks) {
    std::string out;
    for (const DocxBlock& block : blocks) {
        if (!out.empty()) out += ' ';
        if (block.table) {
            const DocxTable& table = *block.table;
            out += "T" + std::to_string(table.columns) + "x" + std::to_string(table.rows) + "[";
            for (size_t i = 0; i < table.cells.size(); ++i) {
                if (i > 0) out += '/';
                out += Print(content, table.cells[i]);
            }
            out += ']';
            continue;
        }
        std::u16string text = u"\"";
        for (const DocxInline& item : block.paragraph.inlines) {
            if (item.kind == DocxInline::kCharacter) {
                text += item.character;
            } else if (item.kind == DocxInline::kPicture) {
                text += u"{P}";
            } else {
                text += u"{";
                for (const auto& piece : content.fields[static_cast<size_t>(item.item)].code) {
                    text += piece.text;
                }
                text += u"}";
            }
        }
        out += Utf16ToUtf8(text + u"\"");
    }
    return out;
}

class WordDocxTest : public testing::Test {
protected:
    WordDocxTest() {
        RegisterDibPictureWriter();
        folder_ = fs::path(scratch_.Path());
        settings_.picturePrefix = Utf8ToUtf16((folder_ / "s1-").string());
    }

    WordExport::Outcome Export(Editor::Layout& layout) {
        WordExport exporter(settings_);
        return exporter.Run(word_, layout, {}, nullptr);
    }

    std::string Printed() { return Print(word_.Content(), word_.Content().body); }

    // The package written to a file of the folder.
    fs::path Write(const std::string& name) {
        const std::vector<uint8_t> bytes = word_.Package();
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The file LibreOffice converts the package into, in the format (a filter of its
    // --convert-to) whose files end in the extension, beside the package.
    fs::path ConvertedByLibreOffice(const fs::path& file, const char* format,
                                    const char* extension) {
        const fs::path profile = folder_ / "profile";
        Output("soffice -env:UserInstallation=file://'" + profile.string() +
               "' --headless --convert-to " + format + " --outdir '" + folder_.string() + "' '" +
               file.string() + "' 2>&1");
        return fs::path(file).replace_extension(extension);
    }

    WordExport::Settings settings_;
    DocxDocument word_;
    shelltest::ScratchFolder scratch_;
    fs::path folder_;
};

TEST_F(WordDocxTest, TheCallsBuildTheDocumentWhereTheSelectionStood) {
    struct Case {
        const char* name;
        const char* spec;
        const char* printed;
    };
    const Case cases[] = {
        {"an empty document", "\"\"", "\"\""},
        {"paragraphs", "\"ab\u00b6cd\"", "\"ab\" \"cd\""},
        // A table goes before the empty paragraph the selection stands in, and the cells'
        // paragraph ends stay in the cells.
        {"a table between paragraphs", "\"a\u00b6\" T2x2[\"b\"/\"c\u00b6d\"/\"\"/\"e\"] \"f\"",
         "\"a\" T2x2[\"b\"/\"c\" \"d\"/\"\"/\"e\"] \"f\""},
    };
    for (const Case& c : cases) {
        auto layout = documenttest::BuildStyledLayout(c.spec);
        ASSERT_EQ(Export(*layout), WordExport::Outcome::kDone) << c.name;
        EXPECT_TRUE(word_.IsShown());
        EXPECT_EQ(Printed(), c.printed) << c.name;
    }
}

TEST_F(WordDocxTest, FormulasArePlacedAsFieldsAndPicturesInTheirCells) {
    auto layout = wordtest::ObjectDocument();
    ASSERT_EQ(Export(*layout), WordExport::Outcome::kDone);
    // The page of 595 points less the formula, halved, in spaces of 4 pixels.
    const std::string pad(71, ' ');
    EXPECT_EQ(Printed(), "\" {EQ x} {P}" + pad + " {EQ a} " + pad + "(1.1)(1.1)" + pad +
                             " {EQ a} " + pad +
                             "\" T1x2[\"{P}\"/\"B\"] \"\" T1x2[\"A\"/\"{P}\"] \".\"");
    EXPECT_EQ(word_.Content().pictures.size(), 3u);
}

TEST_F(WordDocxTest, SymbolFaceCharactersAreWrittenWhereThatFaceHoldsThem) {
    auto layout = documenttest::BuildStyledLayout("\"{1}\"");
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    objects.push_back(documenttest::TypedFormula("a\u2264b"));
    documenttest::ChainObjects(static_cast<Editor::Text&>(*layout->GetElement(0)),
                               std::move(objects));
    Export(*layout);
    // The sign is in the Symbol face, at that face's code 163 moved to U+F0A3.
    EXPECT_EQ(Printed(), "\" {EQ a\uf0a3b} \"");
}

TEST_F(WordDocxTest, StoppingLeavesTheDocumentClosed) {
    auto layout = documenttest::BuildStyledLayout("\"abc\"");
    WordExport exporter(settings_);
    EXPECT_EQ(exporter.Run(
                  word_, *layout, [](int) { return false; }, nullptr),
              WordExport::Outcome::kStopped);
    EXPECT_TRUE(word_.IsClosed());
    EXPECT_FALSE(word_.IsShown());
}

// Text with characters XML escapes, a table and a right-to-left word, then the objects.
std::unique_ptr<Editor::Layout> Corpus() {
    auto layout =
        documenttest::BuildStyledLayout("\"a<b & c>d\u00b6\" T2x1[\"x\"/\"y\"] \"\u05d0 {1}{2}\"");
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    objects.push_back(documenttest::TypedFormula("<I:1>a<D>b<R>+x^2<R>"));
    objects.push_back(wordtest::Picture());
    RasterDeviceContext dc;
    for (auto& object : objects) object->Recalc(&dc, 600, -1);
    documenttest::ChainObjects(static_cast<Editor::Text&>(*layout->GetElement(2)),
                               std::move(objects));
    return layout;
}

// Each field of the document part: begin, code, separate, a result with text, end.
void ExpectEachFieldHasAResult(const std::string& xml) {
    size_t fields = 0;
    for (size_t at = xml.find("fldCharType=\"begin\""); at != std::string::npos;
         at = xml.find("fldCharType=\"begin\"", at + 1)) {
        ++fields;
        const size_t separate = xml.find("fldCharType=\"separate\"", at);
        const size_t end = xml.find("fldCharType=\"end\"", at);
        ASSERT_NE(end, std::string::npos) << "field " << fields;
        ASSERT_LT(separate, end) << "field " << fields << " has no result";
        EXPECT_LT(xml.find("<w:instrText", at), separate) << "field " << fields;
        const std::string result = xml.substr(separate, end - separate);
        const size_t text = result.find("<w:t xml:space=\"preserve\">");
        ASSERT_NE(text, std::string::npos) << "field " << fields << ": " << result;
        EXPECT_NE(result.find("</w:t>", text), text + 26) << "field " << fields;
    }
    EXPECT_GT(fields, 0u);
}

// The results of the document part's fields, each as its text and the faces of its runs.
struct ShownResult {
    std::string text;
    std::string faces;
};
std::vector<ShownResult> FieldResults(const std::string& xml) {
    std::vector<ShownResult> results;
    for (size_t at = xml.find("fldCharType=\"separate\""); at != std::string::npos;
         at = xml.find("fldCharType=\"separate\"", at + 1)) {
        const std::string part = xml.substr(at, xml.find("fldCharType=\"end\"", at) - at);
        ShownResult& result = results.emplace_back();
        for (size_t t = part.find("<w:t "); t != std::string::npos; t = part.find("<w:t ", t + 1)) {
            const size_t from = part.find('>', t) + 1;
            result.text += part.substr(from, part.find("</w:t>", from) - from);
        }
        for (size_t f = part.find("w:ascii=\""); f != std::string::npos;
             f = part.find("w:ascii=\"", f + 1)) {
            const size_t from = f + 9;
            result.faces += part.substr(from, part.find('"', from) - from) + ";";
        }
    }
    return results;
}

// Formulas with the symbols the export shows from Word's symbol faces, and what a program
// without those faces is to show as each one's field result.
struct SymbolCase {
    const char16_t* tex;
    const char* shown;
};
constexpr SymbolCase kSymbolCases[] = {
    {u"\\sum_{i=1}^{n} i", "\u2211_(i=1)^n i"},
    {u"\\alpha+\\beta", "\u03b1+\u03b2"},
    {u"a \\le b \\ne c", "a\u2264b\u2260c"},
    {u"x \\to \\infty", "x\u2192\u221e"},
    {u"\\int_0^1 f", "\u222b_0^1 f"},
    {u"\\hbar", "\u210f"},
    {u"\\nabla f \\circ g", "\u2207f\u2218g"},
    {u"\\pi r^2", "\u03c0r^2"},
    {u"\\mathbb{R} \\mathfrak{g}", "\u211d\U0001d524"},
};

// A program that computes no field shows the stored result: its symbols are Unicode characters
// in a face that has them, never codes of Word's symbol faces.
TEST_F(WordDocxTest, FieldResultsShowTheSymbolsAsUnicode) {
    for (const SymbolCase& c : kSymbolCases) {
        auto layout = textest::TeXFormulaDocument(c.tex);
        ASSERT_TRUE(layout) << Utf16ToUtf8(c.tex);
        DocxDocument word;
        ASSERT_EQ(WordExport(settings_).Run(word, *layout, {}, nullptr),
                  WordExport::Outcome::kDone);
        const std::vector<ShownResult> results = FieldResults(MakeDocxDocumentPart(word.Content()));
        ASSERT_FALSE(results.empty()) << Utf16ToUtf8(c.tex);
        EXPECT_EQ(results[0].text, c.shown) << Utf16ToUtf8(c.tex) << " " << results[0].faces;
        for (const char* face : {"Symbol;", "MT Extra;", "Euclid"}) {
            EXPECT_EQ(results[0].faces.find(face), std::string::npos)
                << Utf16ToUtf8(c.tex) << " " << results[0].faces;
        }
    }
}

TEST(DocxFieldResultTest, TheCodeIsReadBackAsTheFormulaOnOneLine) {
    struct Case {
        const char16_t* code;
        const char16_t* result;
    };
    const Case cases[] = {
        {u"EQ ", u""},
        {u"EQ x", u"x"},
        {u"EQ \\f(a,b)", u"a/b"},
        {u"EQ \\f(a+1,2)", u"(a+1)/2"},
        {u"EQ \\r(x)", u"\u221ax"},
        {u"EQ \\r(3,xy)", u"3\u221a(xy)"},
        {u"EQ x\\s\\up4(2)y\\s\\do8(ij)", u"x^2y_(ij)"},
        {u"EQ \\d\\fo0()a", u"a"},
        {u"EQ \\b\\lc\\[\\rc\\)(0,1)", u"[0, 1)"},
        {u"EQ \\b\\lc\\{(x)", u"{x"},
        {u"EQ \\b(x)", u"(x)"},
        // Integrals, sums and products with their limits as scripts; a raise may be negative.
        {u"EQ \\i\\su(i=1,n,i)", u"\u2211_(i=1)^n i"},
        {u"EQ \\i\\pr\\in(k,,a_k)", u"\u220f_k a_k"},
        {u"EQ \\i(,,f)", u"\u222b f"},
        {u"EQ x\\s\\up-6(2)", u"x^2"},
        // Escaped field characters are the formula's own; a stray bracket is dropped.
        {u"EQ f\\(x\\,y\\)\\\\)", u"f(x,y)\\"},
        {u"EQ \\a\\al\\hs3\\vs3(a,b)", u"a b"},
        // An unclosed list is read to the end.
        {u"EQ \\f(a,\\r(b", u"a/(\u221ab)"},
    };
    for (const Case& c : cases) {
        std::u16string read;
        for (const auto& piece : DocxFieldResult({{0, c.code}})) read += piece.text;
        EXPECT_EQ(Utf16ToUtf8(read), Utf16ToUtf8(c.result)) << Utf16ToUtf8(c.code);
    }
    // Each character keeps the run format of the code that typed it.
    const std::vector<DocxField::Piece> mixed =
        DocxFieldResult({{0, u"EQ \\f(a"}, {3, u"\uf0a3"}, {0, u",b)"}});
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0].format, 0);
    EXPECT_EQ(Utf16ToUtf8(mixed[0].text), "(a");
    EXPECT_EQ(mixed[1].format, 3);
    EXPECT_EQ(Utf16ToUtf8(mixed[1].text), "\uf0a3");
    EXPECT_EQ(Utf16ToUtf8(mixed[2].text), ")/b");
    // Lists nested past any formula's depth end without overflowing the stack.
    EXPECT_FALSE(DocxFieldResult({{0, u"EQ " + std::u16string(100000, u'(') + u"x"}}).empty());
}

TEST_F(WordDocxTest, ThePackagePassesUnzipAndXmllint) {
    if (!HasProgram("unzip")) GTEST_SKIP() << "unzip is not installed";
    const bool xmllint = HasProgram("xmllint");
    for (auto* make : {&wordtest::ObjectDocument, &Corpus}) {
        auto layout = make();
        ASSERT_EQ(Export(*layout), WordExport::Outcome::kDone);
        const fs::path file = Write("document.docx");
        const std::string test = Output("unzip -t '" + file.string() + "' 2>&1");
        EXPECT_NE(test.find("No errors detected"), std::string::npos) << test;
        if (!xmllint) continue;
        const fs::path parts = folder_ / "parts";
        fs::remove_all(parts);
        Output("unzip -q -o '" + file.string() + "' -d '" + parts.string() + "' 2>&1");
        int checked = 0;
        for (const auto& entry : fs::recursive_directory_iterator(parts)) {
            // ".rels" alone is a name without extension to the file system library.
            const std::string name = entry.path().filename().string();
            const auto endsWith = [&](std::string_view end) {
                return name.size() >= end.size() &&
                       name.compare(name.size() - end.size(), end.size(), end) == 0;
            };
            if (!endsWith(".xml") && !endsWith(".rels")) continue;
            EXPECT_EQ(Output("xmllint --noout '" + entry.path().string() + "' 2>&1"), "")
                << entry.path();
            ++checked;
        }
        EXPECT_EQ(checked, 5) << Output("unzip -l '" + file.string() + "'");
        ExpectEachFieldHasAResult(Output("unzip -p '" + file.string() + "' word/document.xml"));
    }
    if (!xmllint) GTEST_SKIP() << "xmllint is not installed";
}

// The Python that has python-docx, or empty.
std::string PythonWithDocx() {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        if (std::system((std::string(python) + " -c 'import docx' >/dev/null 2>&1").c_str()) == 0) {
            return python;
        }
    }
    return "";
}

TEST_F(WordDocxTest, PythonDocxReadsBackTheTextAndTheFields) {
    const std::string python = PythonWithDocx();
    if (python.empty()) GTEST_SKIP() << "python3-docx is not installed";
    auto layout = Corpus();
    ASSERT_EQ(Export(*layout), WordExport::Outcome::kDone);
    const fs::path file = Write("corpus.docx");
    const std::string read =
        Output(python + " '" VELMORA_TEST_SOURCE_DIR "/read_docx.py' '" + file.string() + "'");
    EXPECT_EQ(read,
              "P:a<b & c>d\n"
              "P:x\nP:y\n"
              // The blank after the letter, the one the field's "x" leaves, the one after it.
              // The field's result: the formula on one line.
              "P:\u05d0  a/b+x^2 |F:EQ \\f(a,b)+x\\d\\fo0()\\s\\up4(2)\n"
              "pictures:1\ntables:1\n");
}

// LibreOffice computes no EQ field: what it shows is the result the package carries.
TEST_F(WordDocxTest, LibreOfficeShowsTheFormulasAsText) {
    if (!HasProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    auto layout = Corpus();
    ASSERT_EQ(Export(*layout), WordExport::Outcome::kDone);
    std::ifstream in(ConvertedByLibreOffice(Write("corpus.docx"), "txt:Text", ".txt"),
                     std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("a/b+x^2"), std::string::npos) << text;
}

// A formula of symbols from each of Word's symbol faces the export uses.
constexpr char16_t kSymbolFormula[] =
    u"\\sum_{i=1}^{n} \\alpha_i \\le \\int_0^1 f \\circ g \\to \\infty \\ne \\hbar";

// The PDF LibreOffice prints of an exported formula holds its symbols as the text they are.
TEST_F(WordDocxTest, LibreOfficePrintsTheFormulasSymbols) {
    if (!HasProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    if (!HasProgram("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    auto layout = textest::TeXFormulaDocument(kSymbolFormula);
    ASSERT_TRUE(layout);
    ASSERT_EQ(Export(*layout), WordExport::Outcome::kDone);
    const fs::path pdf = ConvertedByLibreOffice(Write("symbols.docx"), "pdf", ".pdf");
    const std::string text = Output("pdftotext '" + pdf.string() + "' -");
    for (const char* symbol : {"\u2211", "\u03b1", "\u2264", "\u222b", "\u2192", "\u221e", "\u2260",
                               "\u210f", "\u2218"}) {
        EXPECT_NE(text.find(symbol), std::string::npos) << symbol << " in " << text;
    }
}

// The samples a person may render (render_word_sample.sh) and look at: the corpus, and a
// formula of the symbols the export shows from Word's symbol faces.
TEST_F(WordDocxTest, WritesTheSamplesBesideTheTestOutput) {
    const std::pair<std::unique_ptr<Editor::Layout>, const char*> samples[] = {
        {Corpus(), "word-export-sample.docx"},
        {textest::TeXFormulaDocument(kSymbolFormula), "word-export-symbols.docx"},
    };
    for (const auto& [layout, name] : samples) {
        ASSERT_TRUE(layout) << name;
        DocxDocument word;
        ASSERT_EQ(WordExport(settings_).Run(word, *layout, {}, nullptr),
                  WordExport::Outcome::kDone);
        const std::vector<uint8_t> bytes = word.Package();
        ASSERT_FALSE(bytes.empty());
        std::ofstream(testsupport::TestOutputPath(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace
