/*
 * Compares what the HTML reader makes of short sources with the printed layout or with the style
 * runs. Most tests are tables of cases handed to CheckReads, which reads each one into a new
 * document and checks the result, the layout and the invariants. Character references and colours
 * are also tested directly through the converter's static functions, and the last test installs a
 * fake script engine to look at the levels of single symbols.
 */
#include <gtest/gtest.h>

#include <string>

#include "HtmlReaderKit.h"
#include "convert/HTMLConverter2.h"
#include "document/flow/Text.h"
#include "platform/ScriptEngine.h"
#include "platform/ScriptFakeEngine.h"

// The HTML reader: sections, text and line ends, character references, tags matched exactly,
// style tags, tables and the bounds on all of them.

namespace {

using htmltest::HtmlDocument;

// The result defaults to 1, so a case states it only when the reading is expected to fail.
struct ReadCase {
    const char* name;
    const char* html;
    const char* layout;
    int result = 1;
};

// Takes the table as a pair of pointers, so that tables of different lengths share this one loop.
// The invariants are checked after failed readings as well.
void CheckReads(const ReadCase* begin, const ReadCase* end, bool fragment = true) {
    for (const ReadCase* c = begin; c != end; ++c) {
        HtmlDocument document;
        EXPECT_EQ(document.Read(c->html, fragment), c->result) << c->name;
        EXPECT_EQ(document.Printed(), c->layout) << c->name;
        EXPECT_EQ(document.Fault(), "") << c->name;
    }
}

// An opening marker without its partner is ignored, so the "x" before it is read too and the
// layout is "xab". An end tag written with a blank leaves its element open, and an open element
// fails the whole reading: the result is 0 and even the text already seen is missing from the
// layout.
TEST(HtmlReaderTest, ReadsTheFragmentElseTheBodyElseTheWholeText) {
    const ReadCase cases[] = {
        {"between the markers", "<html><body>x<!--StartFragment-->ab<!--EndFragment-->y</body>",
         R"("ab|")"},
        {"markers that do not close give the body",
         "<html><body>x<!--StartFragment-->ab</body></html>", R"("xab|")"},
        {"the body without markers", "<html><head><title>t</title></head><body>ab</body></html>",
         R"("ab|")"},
        {"plain HTML without a body, as browsers here offer it",
         "<meta charset='utf-8'><b style=\"font-weight:700\">ab</b>", R"("ab|")"},
        {"a rejected table in a text without a body", "<table><tr><td>a</td></tr></table>b",
         "\"a\u00b6b|\""},
        {"an end tag with a blank does not close", "<html><body><b>x</b ></body></html>", R"("|")",
         0},
        {"an unclosed container fails", "<html><body><span>ab</body></html>", R"("|")", 0},
    };
    CheckReads(std::begin(cases), std::end(cases));
}

// A line end counts by its place: outside a paragraph it starts a new one, inside it becomes a
// blank, and at a line start it adds nothing. A block leaves one paragraph end pending for the
// content after it, so a break or line end right behind the block does not add a second:
// "<div>a</div><br>b" gives a single mark between "a" and "b".
TEST(HtmlReaderTest, TypesTextLineEndsAndScripts) {
    const ReadCase cases[] = {
        {"sup and sub", "<body>x<sup>2</sup>y<sub>i</sub></body>", R"("x^(2)y_(i)|")"},
        {"a line end outside a paragraph starts one", "<body>a\r\nb\nc</body>",
         "\"a\u00b6b\u00b6c|\""},
        {"a line end inside a paragraph is a blank", "<body><p>a\r\nb\nc</p></body>",
         R"("a b c|")"},
        {"line ends at a line start add nothing", "<body>\r\n\r\na</body>", R"("a|")"},
        {"br", "<body>a<br>b</body>", "\"a\u00b6b|\""},
        {"the dot operator becomes a middle dot", "<body>a\u22c5b</body>", "\"a\u00b7b|\""},
        {"control characters are dropped", "<body>a\tb\x01</body>", R"("ab|")"},
        {"list items are paragraphs, tags the reader does not know are skipped",
         "<body><a href=\"x\">l</a><ul><li>i</li></ul><hr>h</body>", "\"l\u00b6i\u00b6h|\""},
        {"blocks end paragraphs, whatever the line ends",
         "<body><p>one</p><p>two</p><div>three</div><h1>four</h1>five<br>six</body>",
         "\"one\u00b6two\u00b6three\u00b6four\u00b6five\u00b6six|\""},
        {"a break after a block is the block's",
         "<body><div>a</div><br>b<div>c</div>\r\n <div>d</div></body>",
         "\"a\u00b6b\u00b6c\u00b6d|\""},
        {"names that only begin with m are no formulas",
         "<body><meta x><main>a</main><mark>b</mark><menu>c</menu></body>", R"("abc|")"},
    };
    CheckReads(std::begin(cases), std::end(cases));
}

// A reference needs its semicolon; without one the ampersand and the letters stay as text. With
// the semicolon an unknown name disappears, so "a&nosuch;b" gives "ab", unless it is too long to
// be a reference, in which case it is kept as typed.
TEST(HtmlReaderTest, DecodesCharacterReferences) {
    const ReadCase cases[] = {
        {"named", "<body>a &amp; b &lt;&gt;&quot;&nbsp;&Omega;&euro;</body>",
         "\"a & b <>\"\u00a0\u03a9\u20ac|\""},
        {"numeric", "<body>&#233;&#x20AC;&#X41;</body>", "\"\u00e9\u20acA|\""},
        {"an ampersand without a semicolon is text", "<body>AT&T &amp x</body>",
         R"("AT&T &amp x|")"},
        {"unknown names are dropped", "<body>a&nosuch;b&#;c</body>", R"("abc|")"},
        {"a reference too long to be one is text",
         "<body>&aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;</body>",
         "\"&aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;|\""},
    };
    CheckReads(std::begin(cases), std::end(cases));

    struct Entity {
        std::u16string_view name;
        char32_t code;
    } entities[] = {
        {u"amp", U'&'},        {u"AMP", 0},         {u"nbsp", 0xA0},
        {u"yuml", 0xFF},       {u"Yuml", 0x178},    {u"diams", 0x2666},
        {u"#0", 0xFFFD},       {u"#xD800", 0xFFFD}, {u"#99999999999", 0xFFFD},
        {u"#x1f600", 0x1F600}, {u"#12a", 0},        {u"", 0},
    };
    // An answer of 0 means that the name is unknown. Capitals matter: "yuml" is 0xFF and "Yuml" is
    // 0x178, while "AMP" is not known. Numbers that are no character, such as 0, a surrogate or
    // one too large, give U+FFFD, but a stray letter as in "#12a" gives 0.
    for (const Entity& e : entities) {
        EXPECT_EQ(HTMLConverter2::DecodeEntity(e.name), e.code)
            << std::string(e.name.begin(), e.name.end());
    }
}

// Colours are alpha, red, green and blue from the top byte down. Missing leading digits are filled
// with F, so six digits become opaque, "#FF0000" giving 0xFFFF0000, and the seven of "#1234567"
// give 0xF1234567. Five digits or fewer are refused. A name has to match as a whole: "re" is not
// taken for "red".
TEST(HtmlReaderTest, ParsesColoursAsHashDigitsOrNames) {
    struct Case {
        std::u16string_view value;
        bool valid;
        uint32_t color;
    } cases[] = {
        {u"#FF0000", true, 0xFFFF0000},
        {u"red", true, 0xFFFF0000},
        {u"#80ff0000", true, 0x80FF0000},
        {u"#fff", false, 0},
        {u"#12345", false, 0},
        {u"#1234567", true, 0xF1234567},
        {u"#abcdeg", true, 0xFFABCD},
        {u"#zzzzzz", false, 0},
        {u"LightGrey", true, 0xFFD3D3D3},
        {u"lightgray", false, 0},
        {u"aliceblue", true, 0xFFF0F8FF},
        {u"yellowgreen", true, 0xFF9ACD32},
        {u"re", false, 0},
        {u"notacolour", false, 0},
    };
    for (const Case& c : cases) {
        uint32_t color = 0;
        EXPECT_EQ(HTMLConverter2::ParseColor(c.value, &color), c.valid)
            << std::string(c.value.begin(), c.value.end());
        // A refused value has no colour to compare.
        if (c.valid) {
            EXPECT_EQ(color, c.color) << std::string(c.value.begin(), c.value.end());
        }
    }
}

// Each run is printed as its number of symbols followed by its style, so "1bi" is one bold italic
// symbol. The default height is 16: heading 1 gives 32, and heading 2 gives 16 + 16 * 5 / 6, cut
// to 29. A font size multiplies the current height by a third of itself, so 99 gives 16 * 33 =
// 528, and a second one inside it stops at the bound of 1000. Headings do not build on each other
// in this way.
TEST(HtmlReaderTest, StyleTagsChangeTheFontAndTheirEndTagsRestoreIt) {
    struct Case {
        const char* name;
        const char* html;
        const char* runs;
    } cases[] = {
        {"bold, italic, underline", "<body><b>a</b><i>b</i><u>c</u>d</body>", "1b 1i 1u 1"},
        {"each end tag closes its own style", "<body><b>a<i>b</i>c</b>d</body>", "1b 1bi 1b 1"},
        {"inside a font", "<body><i><font face=\"Arial\">a</font></i>b</body>", "1i'Arial' 1"},
        {"heading 2 adds five sixths, in a paragraph of its own", "<body><h2>a</h2>b</body>",
         "1h29 2"},
        {"heading 1 doubles", "<body><h1>a</h1></body>", "1h32"},
        {"nested headings do not multiply", "<body><h1><h1><h1>a</h1></h1></h1></body>", "1h32"},
        {"size 6 doubles, +1 changes nothing",
         "<body><font size=6>a</font><font size=\"+1\">b</font></body>", "1h32 1"},
        {"sizes stay within bounds", "<body><font size=99>a<font size=99>b</font></font></body>",
         "1h528 1h1000"},
        {"colour by digits and by name",
         "<body><font color=\"#FF0000\">a</font><font color=red>b</font></body>", "2#ff"},
        {"face", "<body><font face=\"Arial\">a</font></body>", "1'Arial'"},
    };
    // The text behind an end tag shows that the style was restored. After heading 2 the plain run
    // has two symbols, the paragraph mark and "b".
    for (const Case& c : cases) {
        HtmlDocument document;
        EXPECT_EQ(document.Read(c.html), 1) << c.name;
        EXPECT_EQ(document.Runs(), c.runs) << c.name;
    }
}

// A table is printed as columns by rows with its cells row by row. One row of two cells is too
// small and becomes plain text, unless the tag has the attributes of the editor's own tables.
// Cells are filled in sequence: with the rows "a b", "c" and "d", the "d" moves up beside "c", and
// the third row, which is still counted, stays empty.
TEST(HtmlReaderTest, BuildsTablesOfMoreThanOneRowOrTwoColumns) {
    const ReadCase cases[] = {
        {"one row of two cells is plain content, a paragraph of its own",
         "<body><table><tr><td>a</td><td>b</td></tr></table>c</body>", "\"ab\u00b6c|\""},
        {"two rows of two cells",
         "<body><table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>e</body>",
         R"("" T2x2["a"/"b"/"c"/"d"] "e|")"},
        {"one row of three cells",
         "<body><table><tr><td>a</td><td>b</td><td>c</td></tr></table></body>",
         R"("" T3x1["a"/"b"/"c"] "|")"},
        {"a short row leaves the next row's first cell in its free cell, text after the table "
         "goes after it",
         "<body><table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr><tr><td>d</td></tr>"
         "</table>e</body>",
         R"("" T2x3["a"/"b"/"c"/"d"/""/""] "e|")"},
        {"a table inside a table makes the outer one plain",
         "<body><table><tr><td>a<table><tr><td>b</td></tr><tr><td>c</td></tr></table></td></tr>"
         "</table>d</body>",
         R"("a" T1x2["b"/"c"] "d|")"},
        {"an unclosed table is plain", "<body><table><tr><td>a</td></tr><tr><td>b</td></tr></body>",
         "\"a\u00b6b|\""},
        {"cells without a table are plain", "<body><tr><td>a</td></tr><th>b</th></body>",
         "\"a\u00b6b|\""},
        {"a table the editor wrote is built whatever its size",
         "<body><table border rows=\"1\" cols=\"2\"><tr><td>a</td><td>b</td></tr></table>c</body>",
         R"("" T2x1["a"/"b"] "c|")"},
    };
    CheckReads(std::begin(cases), std::end(cases));
}

// Letters are typed at level 0 and placed by the script engine; the signs and blanks after a
// right-to-left letter are typed at the right-to-left level until another letter or digit comes.
TEST(HtmlReaderTest, SignsAfterRightToLeftTextTakeItsLevel) {
    // In the fake engine capitals stand for right-to-left letters. The engine is declared before
    // the scope that installs it, so it outlives its use.
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    HtmlDocument document;
    ASSERT_EQ(document.Read("<body>a.AB. c.</body>"), 1);
    const auto* text = dynamic_cast<const Editor::Text*>(document.layout->GetElement(0));
    // Stops here if the first element is no text, because the loop below uses the pointer.
    ASSERT_NE(text, nullptr);
    std::string levels;
    for (int i = 0; i < text->GetSymbolCount(); ++i)
        levels += std::to_string(text->GetSymbolLevel(i));
    // The eight digits belong to "a.AB. c.": the letters A and B stay at 0, the full stop and the
    // blank after B are at 1, and "c" brings the level back to 0 for itself and the last full
    // stop.
    EXPECT_EQ(levels, "00001100");
}

}  // namespace
