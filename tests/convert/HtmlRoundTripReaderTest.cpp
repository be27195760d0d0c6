#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "HtmlReaderKit.h"
#include "document/Layout.h"
#include "platform/MemoryStream.h"
#include "support/DocumentPrinter.h"

// Documents written by the HTML writer and read back by the reader, and HTML of the kinds other
// programs put on the clipboard (tests/convert/data/html, written by the script beside it).

namespace {

using htmltest::HtmlDocument;

std::string WrittenHtml(HTMLConverter2& converter, Editor::Layout& layout, bool clipboard) {
    MemoryStream stream;
    converter.WriteHTML(&layout, stream, clipboard ? u"" : u"/nonexistent/a.html",
                        clipboard ? u"" : u"a.html", clipboard);
    return std::string(stream.Data().begin(), stream.Data().end());
}

TEST(HtmlRoundTripReaderTest, TextAndTablesComeBack) {
    struct Case {
        const char* name;
        const char* document;
        // What the clipboard form reads as; the file form ends with its body's last line end.
        const char* read;
    } cases[] = {
        {"paragraphs", "\"ab\u00b6cd\"", "\"ab\u00b6cd|\""},
        {"markup characters", "\"a<b>&c;\"", R"("a<b>&c;|")"},
        // The writer's line end before the table starts a paragraph of its own.
        {"a table", "\"x\" T2x2[\"a\"/\"b\"/\"c\"/\"d\"] \"y\"",
         "\"x\u00b6\" T2x2[\"a\"/\"b\"/\"c\"/\"d\"] \"y|\""},
    };
    for (const Case& c : cases) {
        auto layout = documenttest::BuildStyledLayout(c.document);
        for (bool clipboard : {true, false}) {
            HtmlDocument document;
            const std::string html = WrittenHtml(document.converter, *layout, clipboard);
            EXPECT_EQ(document.Read(html, clipboard), 1) << c.name;
            std::string expected = c.read;
            if (!clipboard) expected.insert(expected.size() - 2, "\u00b6");
            EXPECT_EQ(document.Printed(), expected) << c.name << "\n" << html;
            EXPECT_EQ(document.Fault(), "") << c.name;
        }
    }
}

std::string ReadSnippet(const std::string& name) {
    std::ifstream in(std::string(HTML_SNIPPETS_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(HtmlRoundTripReaderTest, ClipboardSnippetsOfOtherProgramsRead) {
    struct Case {
        const char* file;
        const char* layout;
        const char* formula;
    } cases[] = {
        {"chromium-linux.html", R"("The quick brown fox & the dog.|")", "none"},
        {"firefox-linux.html", "\"TitleFirst line\u00b6second line|\"", "none"},
        {"chromium-windows.html", R"x("" T2x2["x"/"x^(2)"/"2"/"4"] "|")x", "none"},
        {"libreoffice-writer.html",
         "\"Plain bold italic\u00b6\" T2x2[\"a\"/\"b\"/\"c\"/\"d\"] \"\u00b6After\u00b6|\"", "none"},
        {"libreoffice-calc.html", "\"\" T2x2[\"Name\"/\"1\"/\"Other\"/\"2\"] \"\u00b6|\"",
         "none"},
        {"word-windows.html", R"("Hello bold AT&T and AT&T next|")", "none"},
        {"mathml-firefox.html", R"("{1}|")",
         "S[x,=,F(S[\u2212,b,\u00b1,r(S[b,P(S[2]),\u2212,4,a,c])],S[2,a])|]"},
        {"mathml-pretty.html", R"("{1}|")", "S[E0(S[x,+,y],S[A(S[x])])|]"},
    };
    for (const Case& c : cases) {
        const std::string html = ReadSnippet(c.file);
        ASSERT_FALSE(html.empty()) << c.file;
        HtmlDocument document;
        EXPECT_EQ(document.Read(html), 1) << c.file;
        EXPECT_EQ(document.Printed(), c.layout) << c.file;
        EXPECT_EQ(document.Formula(), c.formula) << c.file;
        EXPECT_EQ(document.Fault(), "") << c.file;
    }
}

}  // namespace
