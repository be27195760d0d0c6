/*
 * Feeds LaTeX bytes from memory to HTMLConverter2::ReadTeX and judges the document that comes out.
 * Read is the way in for all the tests; it gives back the result code, 1 for a file read to its
 * end and 0 for one that breaks off too early, together with the layout, which keeps what was read
 * until then. Round trips build a document, write it, read it and write it again. Tests that ask
 * for the encoding, the author or the omissions pass in a converter of their own, because those
 * stay with the converter after the reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TexFormulaKit.h"
#include "convert/HTMLConverter2.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "support/ConvertDocuments.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"

// The LaTeX document reader: our own files read back into the documents they were written
// from, the escapes, what it makes of other LaTeX, and what it does with cut and hostile files.

namespace {

using converttest::Document;
using converttest::Formula;
using converttest::PlaceObjects;

// The same three forms the writer knows: with a preamble, in the \document frame, and the body
// with no frame. The reader is not told which one it gets.
constexpr uint8_t kLatexDocument = 3;
constexpr uint8_t kDocumentForm = 4;
constexpr uint8_t kBodyOnly = 2;

HTMLConverter2 NewConverter() {
    return HTMLConverter2(HTMLConverter2::FunctionNames{}, false, u"english");
}

// The document in the printer's form without the caret, which reading leaves at the end.
std::string Printed(const Editor::Layout& layout) {
    // Drops each '|' of the printed form, so a bar typed into the text would go unnoticed in a
    // comparison.
    std::string printed = documenttest::PrintLayout(layout);
    printed.erase(std::remove(printed.begin(), printed.end(), '|'), printed.end());
    return printed;
}

// With no path and no session name this suits documents without pictures.
std::string Written(Editor::Layout& layout, uint8_t kind) {
    HTMLConverter2 converter = NewConverter();
    MemoryStream target;
    converter.WriteTeX(layout, target, kind, u"", u"");
    return std::string(target.Data().begin(), target.Data().end());
}

// The result starts at -1, which no reading returns, so a result that was never set cannot pass
// for an answer. The layout starts as an empty document for the reader to fill.
struct Reading {
    int result = -1;
    std::unique_ptr<Editor::Layout> layout = Document(R"("")");
    // The leading colons are needed: inside the struct the plain name means this method, which
    // takes no argument.
    std::string Printed() const { return ::Printed(*layout); }
};

// Without a converter the reading gets a new one, which is dropped afterwards with all it noted.
// Pass one to look at those notes or to read twice with the same converter.
Reading Read(std::string_view bytes, HTMLConverter2* converter = nullptr) {
    HTMLConverter2 own = NewConverter();
    if (!converter) converter = &own;
    MemoryStream source;
    source.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    Reading reading;
    reading.result = converter->ReadTeX(source, *reading.layout);
    return reading;
}

// One document to write and read back. The spec gives the structure, and the other members hold
// what the spec's text cannot express.
struct RoundTrip {
    const char* name;
    const char* spec;
    // Formulas typed into the objects of the first block, and of the first table's first cell.
    std::vector<const char*> formulas;
    std::vector<const char*> cellFormulas;
    // Typed at the end of the document, for characters the printed form cannot hold.
    std::u16string_view typed;
};

// A case with cell formulas must have its table as the second block, after a text block, since the
// cell is taken from element 1 without a check.
std::unique_ptr<Editor::Layout> Build(const RoundTrip& c) {
    auto layout = Document(c.spec);
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    for (const char* keys : c.formulas) objects.push_back(Formula(keys));
    // Cases without formulas leave the layout alone; PlaceObjects takes over the objects it is
    // given.
    if (!objects.empty()) PlaceObjects(*layout, 0, std::move(objects));
    if (!c.cellFormulas.empty()) {
        auto& cell = *static_cast<Editor::Table&>(*layout->GetElement(1)).GetCell(0, 0);
        std::vector<std::unique_ptr<Editor::ExtObject>> inCell;
        for (const char* keys : c.cellFormulas) inCell.push_back(Formula(keys));
        PlaceObjects(cell, 0, std::move(inCell));
    }
    // Typing goes in at the caret, so the caret has to be at the end first.
    layout->MoveToEnd(0);
    // The range is evaluated before the loop's own c exists, so c.typed still means the member of
    // the case.
    for (char16_t c : c.typed) layout->TypeChar(c, 0, 0, 1, nullptr, nullptr);
    return layout;
}

TEST(LatexReaderTest, ReadsBackWhatTheWriterWroteInEveryDialect) {
    const RoundTrip cases[] = {
        {"one paragraph", R"("abc")"},
        {"paragraphs", "\"ab\u00b6cd\u00b6e\""},
        {"a last empty paragraph", "\"ab\u00b6\""},
        {"blanks in the text", "\"a  b \u00b6 c\""},
        {"every escaped character", R"("a")", {}, {}, u"#$%&_{}~^\\"},
        {"text beyond ASCII", "\"\u00e9\u4e2d\u6587 \U0001D400\""},
        {"Greek, Cyrillic and signs", "\"\u03b1\u03b2\u03ac \u041c\u0438\u0440 \u2264\u2200 <|>\""},
        {"a stack of three lines", R"("a {1} b")", {"<I:39>a&b<NL>%q<NL>r#<R>"}},
        {"a formula inside text", R"("a {1} b")", {"x+1"}},
        {"formulas side by side", R"("{1}{1}")", {"a=b", "c"}},
        {"a formula alone", R"("{1}")", {"y"}},
        {"a table between paragraphs", R"("ab" T2x2["a"/"b"/"c"/""] "cd")"},
        {"a table alone", R"("" T1x1["x"] "")"},
        {"paragraphs in a cell", "\"\" T2x1[\"a\u00b6b\"/\"c\"] \"\""},
        {"a formula in a cell", R"("" T2x1["{1}"/"d"] "e")", {}, {"z-1"}},
        {"a table in a table", R"("" T1x1["" T2x1["a"/"b"] ""] "")"},
        {"tables one after another", R"("" T1x1["a"] "" T1x1["b"] "")"},
    };
    // Each case goes through all three forms. Equal prints show that the structure survived, and
    // the second writing catches what the print leaves out. The document is built again for each
    // form, so that one writing cannot influence the next.
    for (const RoundTrip& c : cases) {
        for (uint8_t kind : {kLatexDocument, kDocumentForm, kBodyOnly}) {
            auto original = Build(c);
            const std::string file = Written(*original, kind);
            const Reading read = Read(file);
            EXPECT_EQ(read.result, 1) << c.name << " " << int{kind} << "\n" << file;
            EXPECT_EQ(read.Printed(), Printed(*original)) << c.name << " " << int{kind} << "\n"
                                                          << file;
            // The formulas' TeX and the tables' column widths come out as they went in.
            EXPECT_EQ(Written(*read.layout, kind), file) << c.name << " " << int{kind};
        }
    }
}

// Just enough for the reader to find the body. No encoding is declared, so the text is taken by
// what its bytes look like.
constexpr char kFrameStart[] = "\\documentclass{article}\r\n\\begin{document}\r\n";

// A body in the smallest frame.
std::string Body(std::string_view text) {
    // The string keeps its length, so a zero byte in the text gets through. No line end is added
    // before \end{document}, because it would count as part of the text.
    return kFrameStart + std::string(text) + "\\end{document}\r\n";
}

// The file is a std::string and not a C string, since one case holds a zero byte. The result is
// given only where the source ends too early.
struct HandWritten {
    const char* name;
    std::string file;
    const char* printed;
    int result = 1;
};

TEST(LatexReaderTest, ReadsTextCommandsAndFormulasOfOtherFiles) {
    // Several rules differ from TeX: a single line end already starts a paragraph, and \, is kept
    // as a backslash and a comma. Blanks around an inline formula vanish because the writer puts
    // one on each side itself. A comment takes its line end and the blanks that follow, so "5% &
    // ~" and "  six" give "5six". In the case with control characters the literal is split so that
    // the b is not read as a digit of \x01, and the length 5 carries the zero byte along.
    const HandWritten cases[] = {
        {"the title as a paragraph of its own",
         "\\documentclass{article}\r\n\\title{Word}\r\n\\begin{document}\r\n\\maketitle\r\n"
         "Text\r\n\\end{document}\r\n",
         "\"Word\u00b6Text\""},
        {"a title of two words", "\\title{Two, Words}\\begin{document}\\maketitle Text",
         "\"Two, Words\u00b6Text\""},
        {"a section's title is a paragraph of its own", Body("\\section{Two Words}Text"),
         "\"Two Words\u00b6Text\""},
        {"a picture goes with its options", Body("\\includegraphics[width=6mm]{a.jpg}x\\LaTeX y"),
         "\"xLaTeXy\""},
        {"two backslashes break the line", Body("a\\\\b"), "\"a\u00b6b\""},
        {"a backslash before another character", Body("a\\,b"), "\"a\\b\""},
        {"a percent sign begins a comment", Body("5% & ~\r\n  six"), "\"5six\""},
        {"ampersand and tilde", Body("5 & a~b"), "\"5 & a\u00a0b\""},
        {"braces vanish", Body("{a}{{b}}"), "\"ab\""},
        {"the writer's escapes", Body("\\#\\$\\%\\&\\_\\{\\}"), "\"#$%&_{}\""},
        {"character commands",
         Body("\\textbackslash{}\\textasciitilde{}\\textasciicircum{} \\textasciitilde x"),
         "\"\\~^ ~x\""},
        {"an inline formula, the blanks around it its own", Body("see $x$ here"), "\"see{1}here\""},
        {"a display formula on a line of its own", Body("a\r\n$$x$$\r\nb"),
         "\"a\u00b6{1}\u00b6b\""},
        {"a display formula inside a line", Body("a $$x$y$$ b"), "\"a\u00b6{1}\u00b6 b\""},
        {"an escaped dollar stays in the formula", Body("$a\\$b$c"), "\"{1}c\""},
        {"a line end alone ends a paragraph", Body("ab\ncd\r\nef\rgh"),
         "\"ab\u00b6cd\u00b6ef\u00b6gh\""},
        {"blank lines are one break", Body("ab\r\n  \r\n\r\ncd"), "\"ab\u00b6cd\""},
        {"text after the end of the document", "\\begin{document}\r\na\r\n\\end{document}\r\nafter",
         "\"a\u00b6after\""},
        {"the plain TeX frame", "\\document\r\nHello world\r\n\\enddocument\r\n",
         "\"Hello world\""},
        {"a blank line before the end is a break", Body("a\n\n"), "\"a\u00b6\""},
        {"a file without a frame", "plain text\r\n\r\nmore", "\"plain text\u00b6more\""},
        {"control characters type nothing",
         Body(std::string("a\x01"
                          "b\0c",
                          5)),
         "\"abc\""},
        {"a table of other columns",
         Body("\\begin{tabular}[t]{|l|c|}\\hline\r\na & b\\\\\r\nc\\\\\r\n\\hline\r\n"
              "\\end{tabular}\r\nz"),
         "\"\" T2x2[\"a\"/\"b\"/\"c\"/\"\"] \"z\""},
        {"the source ends before the body", "\\documentclass{article}\r\ntext", "\"\"", 0},
        {"the source ends inside a formula", std::string(kFrameStart) + "ab $x+", "\"ab \"", 0},
        {"the source ends inside a table", std::string(kFrameStart) + "\\begin{tabular}{ll}a & b",
         "\"\" T2x1[\"a\"/\"b\"] \"\"", 0},
        {"a group not closed in its paragraph", Body("\\section{a\r\n\r\nrest"), "\"a\u00b6rest\""},
    };
    // What was read before the source broke off is compared as well, so a result of 0 does not
    // mean an empty document.
    for (const HandWritten& c : cases) {
        const Reading read = Read(c.file);
        EXPECT_EQ(read.Printed(), c.printed) << c.name;
        EXPECT_EQ(read.result, c.result) << c.name;
    }
}

// The trees of the formulas in the paragraphs of the layout, numbered ones too, in order.
std::vector<std::string> FormulaTrees(const Editor::Layout& layout) {
    std::vector<std::string> trees;
    for (int i = 0; i < layout.GetCount(); ++i) {
        // Blocks that are not text, such as tables, give null and are passed over, so formulas
        // inside cells are not listed.
        const auto* text = dynamic_cast<const Editor::Text*>(layout.GetElement(i));
        for (Editor::ExtObject* object = text ? text->GetFirstObject() : nullptr; object;
             object = object->GetNext()) {
            Editor::ExtObject* shown = object;
            if (auto* numbered = dynamic_cast<Editor::ScribedExtObject*>(object)) {
                // A numbered formula sits inside another object together with its number. Anything
                // else found in there, such as a picture with a caption, fails the next cast and
                // is left out.
                shown = numbered->GetInner();
            }
            if (auto* formula = dynamic_cast<Editor::FormulaObject*>(shown)) {
                trees.push_back(formulatest::PrintElement(*formula->GetRootRow()));
            }
        }
    }
    return trees;
}

// What papers hold besides what the writer writes: display formulas in brackets and in the formula
// environments (numbered where LaTeX numbers them), comments, ties, sections, font commands, and
// the text of commands the reader does not know. What is left out is told once.
TEST(LatexReaderTest, ReadsPapersWithoutDroppingTheirContent) {
    // Formulas are compared as trees, because the printed form shows just a placeholder for them.
    // The unnumbered equation does not use up a number, so the one after it is (1). \label occurs
    // twice in one case and is reported once. A formula that does not read whole leaves an empty
    // formula in its place, and its source goes into the omissions, so the author can find it
    // again.
    const struct {
        const char* name;
        std::string body;
        const char* printed;
        std::vector<const char*> formulas;
        std::vector<std::u16string_view> omissions;
    } cases[] = {
        {"display formula in brackets",
         "a\\[ \\int_0^\\infty f \\, dx \\]b",
         "\"a\u00b6{1}\u00b6b\"",
         {"S[iF(S[0],S[\u221e{6}],S[f,d,x])|]"},
         {}},
        {"inline formula in parentheses", "a \\(x^2\\) b", "\"a{1}b\"", {"S[x,P(S[2])|]"}, {}},
        {"a numbered equation",
         "\\begin{equation}\\label{e} E = mc^2 \\end{equation}",
         "\"{5:\"(1)\"}\"",
         {"S[E,=,m,c,P(S[2])|]"},
         {}},
        {"an equation without a number",
         "\\begin{equation*} x \\end{equation*}\\begin{equation}y\\end{equation}",
         "\"{1}\u00b6{5:\"(1)\"}\"",
         {"S[x|]", "S[y|]"},
         {}},
        {"aligned lines",
         "\\begin{align*} a &= b \\\\ c &= d \\nonumber \\end{align*}",
         "\"{1}\"",
         {"S[e(S[a,=,b],S[c,=,d])|]"},
         {}},
        {"a comment inside a formula", "$x % y$\r\n+ 1$", "\"{1}\"", {"S[x,+,1|]"}, {}},
        {"sections and fonts",
         "\\section*{Intro}Some \\textbf{bold} and \\emph{it}",
         "\"Intro\u00b6Some bold and it\"",
         {},
         {}},
        {"citations keep their text",
         "see \\cite{knuth} and \\ref{eq}",
         "\"see knuth and eq\"",
         {},
         {u"\\cite", u"\\ref"}},
        {"labels and pictures are told",
         "a\\label{x}\\includegraphics{p.png}b\\label{y}",
         "\"ab\"",
         {},
         {u"\\label", u"\\includegraphics"}},
        {"an environment of its own",
         "\\begin{theorem}[Main]T\\end{theorem}",
         "\"T\"",
         {},
         {u"\\begin{theorem}"}},
        {"a formula that does not read whole",
         "$\\frac{}{x}$",
         "\"{1}\"",
         {"S[|]"},
         {u"a formula that did not read whole: $\\frac{}{x}$"}},
    };
    for (const auto& c : cases) {
        // Kept by the test and not left to Read, since the omissions are asked for after the
        // reading.
        HTMLConverter2 converter = NewConverter();
        const Reading read = Read(Body(c.body), &converter);
        EXPECT_EQ(read.result, 1) << c.name;
        EXPECT_EQ(read.Printed(), c.printed) << c.name;
        // Made into strings so that the texts are compared and not the addresses of the literals.
        EXPECT_EQ(FormulaTrees(*read.layout),
                  std::vector<std::string>(c.formulas.begin(), c.formulas.end()))
            << c.name;
        EXPECT_EQ(converter.ReadOmissions(),
                  std::vector<std::u16string>(c.omissions.begin(), c.omissions.end()))
            << c.name;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*read.layout), "") << c.name;
    }
}

// The declared encoding and the one used are separate things: texEncoding is 2 only when the
// preamble names utf8, but bytes that form valid UTF-8 are read as such without it. E9 80 is no
// complete UTF-8 sequence, since E9 calls for two more bytes, so these are read by the code page
// as an e with acute and the euro sign. None of the files has an \end{document}, and they still
// count as read whole.
TEST(LatexReaderTest, ReadsTheBodyInTheEncodingItFinds) {
    const std::string utf8Preamble =
        "\\documentclass{article}\r\n\\usepackage[utf8]{inputenc}\r\n\\begin{document}\r\n";
    const std::string plainPreamble = "\\documentclass{article}\r\n\\begin{document}\r\n";
    const struct {
        const char* name;
        std::string file;
        std::u16string_view text;
        int32_t encoding;
    } cases[] = {
        {"UTF-8 as declared", utf8Preamble + "\xC3\xA9\xE2\x82\xAC", u"\u00e9\u20ac", 2},
        {"UTF-8 without the declaration", plainPreamble + "\xC3\xA9\xE2\x82\xAC", u"\u00e9\u20ac",
         0},
        {"the ANSI code page", plainPreamble + "\xE9\x80", u"\u00e9\u20ac", 0},
    };
    for (const auto& c : cases) {
        HTMLConverter2 converter = NewConverter();
        const Reading read = Read(c.file, &converter);
        EXPECT_EQ(read.result, 1) << c.name;
        EXPECT_EQ(read.Printed(), "\"" + Utf16ToUtf8(c.text) + "\"") << c.name;
        EXPECT_EQ(converter.texEncoding(), c.encoding) << c.name;
    }

    // A file in UTF-16 never spells the start of its body.
    std::string utf16;
    // A zero after each character is the little-endian UTF-16 form of ASCII text; it also
    // separates the letters of \begin{document}, so the search for it fails.
    for (char c : plainPreamble + "text") utf16 += {c, '\0'};
    EXPECT_EQ(Read(utf16).result, 0);
}

// One converter reads two files, and the second has neither title nor author nor an encoding.
// Anything left over would show: an old title would be typed by \maketitle, and an old UTF-8
// setting would spoil the single byte E9.
TEST(LatexReaderTest, EachReadingStartsAfresh) {
    HTMLConverter2 converter = NewConverter();
    const Reading first = Read(
        "\\documentclass{article}\\usepackage[utf8]{inputenc}\\title{T}\\author{A}"
        "\\begin{document}\\maketitle x",
        &converter);
    EXPECT_EQ(first.Printed(), "\"T\u00b6x\"");
    EXPECT_EQ(converter.texAuthor(), u"A");
    const Reading second =
        Read("\\documentclass{article}\\begin{document}\\maketitle \xE9", &converter);
    // With no title, \maketitle adds neither text nor an empty paragraph.
    EXPECT_EQ(second.Printed(), "\"\u00e9\"");
    EXPECT_EQ(converter.texTitle(), u"");
    EXPECT_EQ(converter.texAuthor(), u"");
    EXPECT_EQ(converter.texEncoding(), 0);
}

// A millimetre is 150 units: 30 mm give 4500, and 2.5 cm are 25 mm and give 3750. Blanks inside
// the braces do not matter.
TEST(LatexReaderTest, TakesColumnWidthsFromTheColumnList) {
    const Reading read = Read(Body("\\begin{tabular}{|p{30mm}|p{ 2.5cm }|}a&b\\end{tabular}"));
    // Stops here if the reading failed, as the cast below relies on a table being the second
    // block.
    ASSERT_EQ(read.result, 1);
    const auto& table = static_cast<const Editor::Table&>(*read.layout->GetElement(1));
    EXPECT_EQ(table.GetColumnWidth(0), 4500);
    EXPECT_EQ(table.GetColumnWidth(1), 3750);
}

// How deeply tables nest inside the layout's cells.
int TableDepth(const Editor::Layout& layout) {
    int deepest = 0;
    for (int i = 0; i < layout.GetCount(); ++i) {
        if (layout.GetElement(i)->GetType() != Editor::kTableBlock) continue;
        const auto& table = static_cast<const Editor::Table&>(*layout.GetElement(i));
        for (int cell = 0; cell < table.GetCellCount(); ++cell) {
            // A cell is a layout itself, so the count goes down through it: a table with plain
            // cells gives 1, a table within its cell 2.
            deepest = std::max(deepest, 1 + TableDepth(*table.GetCellAt(cell)));
        }
    }
    return deepest;
}

// For input with no fixed expected document: whatever was made of it must be a consistent layout,
// and the reading must have ended with one of its two answers.
void ExpectSound(const Reading& read, const std::string& what) {
    EXPECT_EQ(Editor::CheckLayoutInvariants(*read.layout), "") << what;
    EXPECT_TRUE(read.result == 0 || read.result == 1) << what;
}

// Cuts the file after every byte, from the empty file to the whole one, so that the source also
// ends inside commands, column lists, formulas and the nested table. The content is not compared,
// only that the layout is consistent.
TEST(LatexReaderTest, CutFilesReadWhatTheyHold) {
    auto original = Build({"rich", R"("a {1} b¶c" T2x1["" T1x1["x"] ""/"{1}"] "d")", {"x+1"}, {}});
    const std::string file = Written(*original, kLatexDocument);
    for (size_t length = 0; length <= file.size(); ++length) {
        ExpectSound(Read(file.substr(0, length)), "cut at " + std::to_string(length));
    }
}

TEST(LatexReaderTest, HostileFilesAreBounded) {
    std::string nested;
    // Forty levels are asked for and at most eight may be built. The text and the closing commands
    // of the levels beyond that still have to be taken in without upsetting the layout.
    for (int i = 0; i < 40; ++i) nested += "\\begin{tabular}{l}";
    nested += "deep";
    for (int i = 0; i < 40; ++i) nested += "\\end{tabular}";
    const Reading deep = Read(Body(nested));
    ExpectSound(deep, "nested tables");
    EXPECT_LE(TableDepth(*deep.layout), 8);

    // Both the column list, with 1000 entries, and the row, with 300 cells and more, go past the
    // limit of 256 columns, so neither may widen the table beyond it.
    std::string wide = "\\begin{tabular}{" + std::string(1000, 'l') + "}";
    for (int i = 0; i < 300; ++i) wide += "a&";
    const Reading wideRead = Read(Body(wide + "\\end{tabular}"));
    ExpectSound(wideRead, "wide table");
    EXPECT_EQ(static_cast<const Editor::Table&>(*wideRead.layout->GetElement(1)).GetColumnCount(),
              256);

    std::string openers;
    // None of the 40000 brackets and braces is ever closed. A reader that searched the rest of the
    // file, or went one call deeper, for each of them would take far too long or run out of stack.
    for (int i = 0; i < 20000; ++i) openers += "\\a[\\b{";
    ExpectSound(Read(Body(openers)), "unclosed options and groups");

    // The title calls \maketitle twice, so putting it in again at each call would double the work
    // at every level and never end.
    std::string titles = "\\title{\\maketitle\\maketitle}\\begin{document}";
    for (int i = 0; i < 100; ++i) titles += "\\maketitle";
    ExpectSound(Read(titles), "a title that makes itself");

    ExpectSound(
        Read(Body("\\begin{tabular}{p{99999999999999999999mm}p{-3mm}p{.mm}}a\\end{tabular}")),
        "absurd widths");
}

}  // namespace
