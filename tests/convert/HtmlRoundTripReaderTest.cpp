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

}  // namespace
