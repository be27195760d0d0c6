/*
 * Checks the plain text that the converter writes for a layout, unit by unit and with its closing
 * 0. Each test builds a layout from a short spec, puts formula objects at the {1} marks where it
 * needs them, and compares what CopiedText reads back from a memory stream. One form of CopiedText
 * makes a fresh converter for each copy, while the other takes the caller's, so that a test can
 * change a converter's state between copies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "support/ConvertDocuments.h"
#include "support/ConvertedText.h"

namespace {

using converttest::Document;
using converttest::Formula;
using converttest::PlaceObjects;

// The text with the closing unit 0 of the clipboard form.
std::u16string Closed(std::u16string_view text) {
    return std::u16string(text) + u'\0';
}

std::u16string CopiedText(HTMLConverter2& converter, Editor::Layout& layout) {
    MemoryStream stream;
    converter.WriteText(layout, stream);
    return converttest::Units(stream);
}

std::u16string CopiedText(Editor::Layout& layout) {
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    return CopiedText(converter, layout);
}

TEST(TextWriterTest, WritesParagraphsTablesAndPlaceholders) {
    struct Case {
        const char* name;
        const char* spec;
        std::u16string text;
    } cases[] = {
        {"paragraph break", "\"ab\u00b6c\"", Closed(u"ab\r\nc")},
        {"each cell on a line of its own", "\"\" T2x2[\"a\"/\"b\"/\"c\"/\"d\"] \"\"",
         Closed(u"\r\na\r\nb\r\nc\r\nd\r\n")},
        {"a table without cells", "\"\" T0x0 \"\"", Closed(u"\r\n")},
        {"placeholders", "\"{2}{3}{4}{5}{6}{9}\"",
         Closed(u"{image}{graph}{axis}{scribed formula}{scribed image}")},
    };
    for (const auto& c : cases) {
        auto layout = Document(c.spec);
        // Both sides go through UTF-8 so that a failure prints readable text.
        EXPECT_EQ(Utf16ToUtf8(CopiedText(*layout)), Utf16ToUtf8(c.text)) << c.name;
    }
}

TEST(TextWriterTest, WritesFormulasAsTeXInTheText) {
    auto layout = Document("\"a{1}b{1}c\"");
    std::vector<std::unique_ptr<Editor::ExtObject>> formulas;
    formulas.push_back(Formula("x^2<R>"));
    // An empty formula leaves no "$$", which TeX would read as display math.
    formulas.push_back(Formula(""));
    PlaceObjects(*layout, 0, std::move(formulas));
    // The first formula brings a blank on each side of its dollars; the empty one adds nothing at
    // all, so b and c stay together.
    EXPECT_EQ(CopiedText(*layout), Closed(u"a $x^{2}$ bc"));
}

TEST(TextWriterTest, CopiedFormulasDoNotDependOnTheLastExport) {
    auto layout = Document("\"{1}\"");
    std::vector<std::unique_ptr<Editor::ExtObject>> formulas;
    formulas.push_back(Formula("<I:19>x<R>"));
    PlaceObjects(*layout, 0, std::move(formulas));
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    // One converter serves all three rounds, so a copy that followed the dialect set before it
    // would change the text.
    for (int dialect : {0, 1, 2}) {
        converter.SetTeXDialect(dialect);
        EXPECT_EQ(CopiedText(converter, *layout), Closed(u" $\\sin{x} $ "));
        // The copy must also leave the caller's dialect as it was set.
        EXPECT_EQ(converter.texDialect(), dialect);
    }
}

}  // namespace
