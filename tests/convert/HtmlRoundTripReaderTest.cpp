/*
 * Checks that HTML survives the way out and back: a layout is built or read, written through
 * HTMLConverter2 into a memory stream, and read into an HtmlDocument, whose printed layout,
 * formula and fault text are compared with what is expected. Stored snippets enter at the reading
 * step, and the last test hands written pages to a Chromium script in place of the reader. The
 * tests that write pictures need the picture writer and a picture number source set before
 * WriteHTML, and they clear that source again because it outlives the test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HtmlReaderKit.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "pictures/DibPictureWriter.h"
#include "pictures/ImageObject.h"
#include "pictures/PictureNumbers.h"
#include "pictures/PictureObjects.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/Utf16.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/OutsideTools.h"
#include "support/ProbeObject.h"
#include "support/ScratchFolder.h"
#include "support/TestOutput.h"

// Documents written by the HTML writer and read back by the reader, and HTML of the kinds other
// programs put on the clipboard (tests/convert/data/html, written by the script beside it).

namespace {

using htmltest::HtmlDocument;

// The empty path and name go with the clipboard form. The file form gets a path in a folder that
// need not exist, which is enough here because the documents passed in hold no pictures.
std::string WrittenHtml(HTMLConverter2& converter, Editor::Layout& layout, bool clipboard) {
    MemoryStream stream;
    converter.WriteHTML(&layout, stream, clipboard ? u"" : u"/nonexistent/a.html",
                        clipboard ? u"" : u"a.html", clipboard);
    // The bytes are taken as they are, without conversion, so the reader gets exactly what the
    // writer produced.
    return std::string(stream.Data().begin(), stream.Data().end());
}

// Each document goes through both forms and must print alike from both. The printed form after
// reading has a bar behind the last character which the built document's description lacks, so "y"
// is expected as "y|".
TEST(HtmlRoundTripReaderTest, TextAndTablesComeBack) {
    struct Case {
        const char* name;
        const char* document;
        // What the clipboard form and the file form read as.
        const char* read;
    } cases[] = {
        {"paragraphs", "\"ab\u00b6cd\"", "\"ab\u00b6cd|\""},
        {"markup characters", "\"a<b>&c;\"", R"("a<b>&c;|")"},
        {"a table", "\"x\" T2x2[\"a\"/\"b\"/\"c\"/\"d\"] \"y\"",
         "\"x\" T2x2[\"a\"/\"b\"/\"c\"/\"d\"] \"y|\""},
    };
    // A failure names its case, and a layout mismatch also prints the HTML, which shows whether
    // the writer or the reader went wrong.
    for (const Case& c : cases) {
        auto layout = documenttest::BuildStyledLayout(c.document);
        for (bool clipboard : {true, false}) {
            // A new document for each form, so that nothing read in the first pass can make the
            // second one succeed.
            HtmlDocument document;
            const std::string html = WrittenHtml(document.converter, *layout, clipboard);
            EXPECT_EQ(document.Read(html, clipboard), 1) << c.name;
            EXPECT_EQ(document.Printed(), c.read) << c.name << "\n" << html;
            EXPECT_EQ(document.Fault(), "") << c.name;
        }
    }
}

std::string ReadSnippet(const std::string& name) {
    // Binary mode keeps the line ends and any header offsets of the snippet as they were stored. A
    // file that cannot be opened gives an empty string, which the caller has to check for.
    std::ifstream in(std::string(HTML_SNIPPETS_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(HtmlRoundTripReaderTest, ClipboardSnippetsOfOtherProgramsRead) {
    struct Case {
        const char* file;
        const char* layout;
        // The formula is compared apart from the layout, which shows it only as a place such as
        // {1}; "none" is expected where the snippet yields no formula object.
        const char* formula;
    } cases[] = {
        {"chromium-linux.html", R"("The quick brown fox & the dog.|")", "none"},
        {"firefox-linux.html", "\"Title\u00b6First line\u00b6second line|\"", "none"},
        {"chromium-windows.html", R"x("" T2x2["x"/"x^(2)"/"2"/"4"] "|")x", "none"},
        {"libreoffice-writer.html",
         "\"Plain bold italic\" T2x2[\"a\"/\"b\"/\"c\"/\"d\"] \"After|\"", "none"},
        {"libreoffice-calc.html", "\"\" T2x2[\"Name\"/\"1\"/\"Other\"/\"2\"] \"|\"", "none"},
        {"word-windows.html", R"("Hello bold AT&T and AT&T next|")", "none"},
        {"mathml-firefox.html", R"("{1}|")",
         "S[x,=,F(S[\u2212,b,\u00b1,r(S[b,P(S[2]),\u2212,4,a,c])],S[2,a])|]"},
        {"mathml-pretty.html", R"("{1}|")", "S[E0(S[x,+,y],S[A(S[x])])|]"},
    };
    for (const Case& c : cases) {
        const std::string html = ReadSnippet(c.file);
        // An empty string means that the snippet was not found, so the test stops here instead of
        // reporting a misleading reader failure.
        ASSERT_FALSE(html.empty()) << c.file;
        HtmlDocument document;
        EXPECT_EQ(document.Read(html), 1) << c.file;
        EXPECT_EQ(document.Printed(), c.layout) << c.file;
        EXPECT_EQ(document.Formula(), c.formula) << c.file;
        EXPECT_EQ(document.Fault(), "") << c.file;
    }
}

// A paragraph with a formula and a picture, laid out as the writer draws them.
std::unique_ptr<Editor::Layout> ObjectDocument() {
    // The two places in braces are filled by the two objects chained below, in the order of the
    // vector: the formula first, then the picture.
    auto layout = documenttest::BuildStyledLayout("\"f {1} p {2}.\"");
    Bitmap bitmap(24, 16);
    // Draws a diagonal that starts again at the top when it reaches the last of the 16 rows: x =
    // 15 is drawn in row 15, x = 16 in row 0.
    for (int x = 0; x < 24; ++x) bitmap.SetPixel(x, x % 16, RGB(200, 30, 30));
    auto picture = std::make_unique<Editor::ImageObject>(u"", u"");
    picture->CopyBitmapFrom(bitmap);
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    // The typed keys leave the denominator empty: the 1 goes into the numerator and the 2 ends up
    // behind the fraction, as the read formula S[x,F(S[1],S[]),2|] shows.
    objects.push_back(documenttest::TypedFormula("x<I:1>1<R>2<R>"));
    objects.push_back(std::move(picture));
    RasterDeviceContext dc;
    // The objects must be laid out before the document is written, since the writer draws them at
    // the size worked out here.
    for (auto& object : objects) object->Recalc(&dc, 600, -1);
    // The cast is not checked at run time; it holds because the layout built above begins with a
    // text.
    documenttest::ChainObjects(static_cast<Editor::Text&>(*layout->GetElement(0)),
                               std::move(objects));
    return layout;
}

// The pictures of a file export (formulas among them) read back from the folder beside the file,
// into the session's folder.
TEST(HtmlRoundTripReaderTest, PicturesOfAFileComeBackFromBesideIt) {
    RegisterDibPictureWriter();
    // The call operator of a lambda is const, so it could not count up a number captured by value.
    // Behind the shared pointer it can, and copies of the lambda go on with the same count.
    RegisterPictureObjects([next = std::make_shared<int32_t>(1)] { return (*next)++; });
    shelltest::ScratchFolder folder;
    shelltest::ScratchFolder session;
    auto layout = ObjectDocument();
    HtmlDocument document;
    MemoryStream stream;
    document.converter.WriteHTML(layout.get(), stream, Utf8ToUtf16(folder / "doc.html"),
                                 u"doc.html", false);
    const std::string html(stream.Data().begin(), stream.Data().end());
    // Set only after the export, so that the prefix concerns the pictures taken in by the reading
    // that follows.
    document.converter.SetClipboardPicturePrefix(Utf8ToUtf16(session / "s~"));
    // The page was written to memory only; the SourceURL line gives the reader the folder in which
    // the pictures lie. The slash binds more tightly than the plus signs, so the path is joined
    // before the text around it.
    EXPECT_EQ(document.Read("SourceURL:file://" + folder / "doc.html" + "\r\n" + html, false), 1);
    // The source is shared by the whole process and must not stay set for the tests that run
    // later.
    Editor::SetPictureNumberSource({});
    // The formula comes back as a formula, from its TeX, its empty denominator too.
    EXPECT_EQ(document.Printed(), "\"f {1} p {2}.|\"");
    EXPECT_EQ(document.Formula(), "S[x,F(S[1],S[]),2|]");
    EXPECT_EQ(document.Fault(), "");
}

// Formats close where their elements end, tables of one row stay tables, formulas come back from
// their TeX: in the clipboard's form, with its pictures in it, and in the file's.
TEST(HtmlRoundTripReaderTest, FormatsTablesAndFormulasComeBack) {
    RegisterDibPictureWriter();
    RegisterPictureObjects([next = std::make_shared<int32_t>(1)] { return (*next)++; });
    shelltest::ScratchFolder folder;
    shelltest::ScratchFolder session;
    // The document is read from HTML first, so that it holds the formats.
    HtmlDocument original;
    // The input has nested formats that end at different places, a table of a single row, and a
    // formula given only by its TeX. If it were not read, the comparisons below would have nothing
    // to stand on.
    ASSERT_EQ(
        original.Read("<body><i>it</i> plain <b>bo<u>ld</u></b> after"
                      "<table border rows=\"1\" cols=\"2\"><tr><td>a</td><td>b</td></tr>"
                      "</table>f<img class=\"tex\" alt=\"\\sqrt{x}+\\frac{a}{b}\"> end</body>"),
        1);
    // Laid out, as the window lays out what it draws.
    RasterDeviceContext dc;
    original.layout->GetFirstFormulaObject()->Recalc(&dc, 600, -1);
    // The expected values come from the first reading, so the loop checks that writing and reading
    // again changes nothing.
    const std::string printed = original.Printed();
    const std::string formula = original.Formula();
    // Without this check a formula lost in the first reading would match one lost in the second,
    // and the test would pass.
    ASSERT_NE(formula, "none");
    for (bool clipboard : {true, false}) {
        HtmlDocument document;
        document.converter.SetClipboardPicturePrefix(Utf8ToUtf16(session / "s~"));
        MemoryStream stream;
        original.converter.SetClipboardPicturePrefix(Utf8ToUtf16(session / "s~"));
        original.converter.WriteHTML(original.layout.get(), stream,
                                     clipboard ? u"" : Utf8ToUtf16(folder / "doc.html"),
                                     clipboard ? u"" : u"doc.html", clipboard);
        const std::string html(stream.Data().begin(), stream.Data().end());
        // The file form is read here without a SourceURL line, yet the formula must still come
        // back, because its TeX stands in the HTML itself.
        EXPECT_EQ(document.Read(html, clipboard), 1) << html;
        EXPECT_EQ(document.Printed(), printed) << clipboard << "\n" << html;
        // The printed text does not settle where the formats begin and end, so the runs are
        // compared as well.
        EXPECT_EQ(document.Runs(), original.Runs()) << clipboard;
        EXPECT_EQ(document.Formula(), formula) << clipboard;
        EXPECT_EQ(document.Fault(), "");
    }
    Editor::SetPictureNumberSource({});
}

// Every exported page opens in one headless Chromium with all its pictures and shows the
// document's text; the first page is drawn next to the test output.
TEST(HtmlRoundTripReaderTest, ChromiumShowsEveryExportedPageWithItsPicturesAndText) {
    RegisterDibPictureWriter();
    Editor::SetPictureNumberSource([next = std::make_shared<int32_t>(1)] { return (*next)++; });
    shelltest::ScratchFolder folder;
    struct Page {
        const char* name;
        std::unique_ptr<Editor::Layout> layout;
        // The line expected from the script: the page, the pictures loaded out of those present,
        // and the visible text. The formula counts as a picture, so "f {1} p {2}." shows only "f p
        // ." as text.
        const char* report;
    } pages[] = {
        {"objects.html", ObjectDocument(), "objects.html images 2/2 text f p ."},
        {"paragraphs.html", documenttest::BuildStyledLayout("\"ab\u00b6cd\""),
         "paragraphs.html images 0/0 text ab cd"},
        {"markup.html", documenttest::BuildStyledLayout("\"a<b>&c;\""),
         "markup.html images 0/0 text a<b>&c;"},
        {"table.html", documenttest::BuildStyledLayout("\"x\" T2x2[\"a\"/\"b\"/\"c\"/\"d\"] \"y\""),
         "table.html images 0/0 text x a b c d y"},
    };
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    std::string files;
    std::string expected;
    // By reference, because a page owns its layout through a unique_ptr and cannot be copied.
    for (Page& page : pages) {
        const std::string path = folder / page.name;
        MemoryStream stream;
        converter.WriteHTML(page.layout.get(), stream, Utf8ToUtf16(path), Utf8ToUtf16(page.name),
                            false);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the page before Chromium opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(stream.Data().data()),
                   static_cast<std::streamsize>(stream.Data().size()));
        // Single quotes keep the shell from splitting or expanding the path.
        files += " '" + path + "'";
        expected += std::string(page.report) + "\n";
    }
    Editor::SetPictureNumberSource({});
    int status = 0;
    // One call checks all the pages, so the browser need not be started for each. Error output is
    // joined to the report, so a message from the script makes the comparison fail and is shown.
    const std::string report = converttest::Output(
        std::string(CHROMIUM_CHECK_SCRIPT) + " --screenshot '" +
            testsupport::TestOutputPath("html-export-objects.png") + "'" + files + " 2>&1",
        &status);
    // The script's status 2 stands for a missing browser and has to be tested before the report is
    // compared.
    if (status == 2) GTEST_SKIP() << "chromium is not installed";
    // The reports come sorted by file name.
    std::vector<std::string> lines;
    std::stringstream in(expected);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Each line begins with the file name, so sorting whole lines gives the script's order:
    // markup.html moves from third place to the front, before objects.html.
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    // getline took the line ends away, and the report has them.
    for (const std::string& line : lines) sorted += line + "\n";
    EXPECT_EQ(report, sorted);
}

}  // namespace
