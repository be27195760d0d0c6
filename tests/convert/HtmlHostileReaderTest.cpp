/*
 * Feeds the HTML reader sources that are very deep, very long, unclosed or cut off, and checks the
 * layout's invariants after each one through HtmlDocument::Fault. Where the outcome is fixed, the
 * result of the reading or the printed layout is compared as well. Each source gets a new
 * HtmlDocument, so damage done by one cannot show up under another.
 */
#include <gtest/gtest.h>

#include <string>

#include "HtmlReaderKit.h"

// Hostile HTML: every source finishes, reads what it can or fails cleanly, and leaves a sound
// document.

namespace {

using htmltest::HtmlDocument;

std::string Repeat(const std::string& text, int count) {
    std::string out;
    // The final size is known, so the text is allocated once, however high the count.
    out.reserve(text.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// Nesting whose end tags are all present reads with result 1, while the unclosed divs fail with 0.
// The invariants have to hold in both cases.
TEST(HtmlHostileReaderTest, DeepNestingIsReadAsFlatContent) {
    struct Case {
        const char* name;
        std::string html;
        int result;
    } cases[] = {
        {"deep spans",
         "<body>" + Repeat("<span>", 20000) + "x" + Repeat("</span>", 20000) + "</body>", 1},
        {"deep formulas",
         "<body><math>" + Repeat("<msqrt>", 5000) + "x" + Repeat("</msqrt>", 5000) +
             "</math></body>",
         1},
        {"deep unclosed divs", "<body>" + Repeat("<div>", 20000) + "x</body>", 0},
        {"deep headings", "<body>" + Repeat("<h1>", 500) + "x" + Repeat("</h1>", 500) + "</body>",
         1},
    };
    for (const Case& c : cases) {
        HtmlDocument document;
        EXPECT_EQ(document.Read(c.html), c.result) << c.name;
        EXPECT_EQ(document.Fault(), "") << c.name;
    }
}

// Three rows of 100 cells are printed as T64x3, columns first: the columns stop at 64, and all
// three rows remain. The "x" behind the table must still arrive after it.
TEST(HtmlHostileReaderTest, LargeTablesStopGrowingAtTheirBounds) {
    HtmlDocument document;
    const std::string row = "<tr>" + Repeat("<td>c</td>", 100) + "</tr>";
    ASSERT_EQ(document.Read("<body><table>" + Repeat(row, 3) + "</table>x</body>"), 1);
    const std::string printed = document.Printed();
    // The first eight characters are the empty text before the table and the table's size; the
    // cells that follow are not compared.
    EXPECT_EQ(printed.substr(0, 8), "\"\" T64x3") << printed.substr(0, 40);
    EXPECT_EQ(printed.substr(printed.size() - 4), "\"x|\"");
    EXPECT_EQ(document.Fault(), "");
}

TEST(HtmlHostileReaderTest, ManyRejectedTablesAreCutInOnePass) {
    // Each one-cell table is rejected; cutting them must not copy the rest of the source each
    // time.
    HtmlDocument document;
    ASSERT_EQ(
        document.Read("<body>" + Repeat("<table><tr><td>a</td></tr></table>", 20000) + "</body>"),
        1);
    // Each table's row ends a paragraph.
    EXPECT_EQ(document.Printed(), "\"" + Repeat("a\u00b6", 19999) + "a|\"");
}

TEST(HtmlHostileReaderTest, HugeReferencesAndUnclosedTagsFinish) {
    const std::string cases[] = {
        "<body>&" + std::string(1 << 14, 'a') + ";</body>",
        "<body>" + Repeat("&", 1 << 16) + "</body>",
        "<body><b" + std::string(1 << 20, ' ') + "</body>",
        "<body>" + Repeat("<", 1 << 16),
        Repeat("<body>", 1 << 14),
        "<body><img src=\"" + std::string(1 << 16, 'a') + "\" class=tex alt=\"" +
            Repeat("\\frac{", 1000) + "\"></body>",
    };
    for (const std::string& html : cases) {
        HtmlDocument document;
        // The result is left unchecked, since some of these sources fail and others do not;
        // finishing with a sound layout is what counts.
        document.Read(html);
        EXPECT_EQ(document.Fault(), "") << html.substr(0, 40);
    }
}

TEST(HtmlHostileReaderTest, EveryPrefixOfASampleReadsSoundly) {
    const std::string sample =
        "Version:0.9\r\nSourceURL:http://example.org/a/b.html\r\n<html><body>\r\n"
        "<!--StartFragment--><p>Text &amp; <b>bold <i>it</i></b><br>"
        "<font size=5 color=\"#00FF00\" face=\"Arial\">f</font><h2>H</h2>"
        "<table><tr><th>h</th><td>c</td></tr><tr><td>d</td><td><math><mfrac><mi>x</mi>"
        "<mn>2</mn></mfrac></math></td></tr></table>x<sup>2</sup>"
        "<math><mo>{</mo><mtable><mtr><mtd><mi>a</mi></mtd></mtr></mtable><mo>|</mo><mi>b</mi>"
        "<mo>|</mo></math><img class=\"tex\" alt=\"\\sqrt{y}\"></p><!--EndFragment-->\r\n"
        "</body></html>";
    // Cuts the sample after every byte, from the empty text to the whole, so that each tag,
    // attribute, reference and marker is broken at each of its places. The first unsound length
    // ends the test and is named in the message.
    for (size_t length = 0; length <= sample.size(); ++length) {
        HtmlDocument document;
        document.Read(sample.substr(0, length));
        ASSERT_EQ(document.Fault(), "") << length;
    }
}

}  // namespace
