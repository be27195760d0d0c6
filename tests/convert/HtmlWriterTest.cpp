/*
 * Compares the HTML that HTMLConverter2 writes, piece by piece, with literal markup. The fixture
 * sets up the picture writer and a fresh picture count for each test, writes a layout into memory
 * or to disk, and cuts out the part to compare. The object tests share one document, whose objects
 * are laid out first so that their sizes and descents can be put into the expected markup. Further
 * tests look at the picture files on disk, including places where they must not be written, and
 * hand finished pages to outside programs, skipping if those are missing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedFormulaObject.h"
#include "document/objects/ScribedImageObject.h"
#include "pictures/DibPictureWriter.h"
#include "pictures/ImageObject.h"
#include "pictures/PictureNumbers.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/Utf16.h"
#include "support/ConvertDocuments.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/OutsideTools.h"
#include "support/ProbeObject.h"
#include "support/TestOutput.h"

// Documents written as HTML: the frame and the clipboard header, paragraphs and font runs,
// tables, and objects as JPEG files beside the document; the files are checked by xmllint and
// opened in headless Chromium where those are installed.

namespace {

namespace fs = std::filesystem;
using converttest::HasProgram;
using converttest::Output;
using converttest::Picture;
using documenttest::BuildStyledLayout;

// A folder of its own for one test, removed with what it holds.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "htmlwriter-XXXXXX").string();
        // mkdtemp creates the folder and writes its name over the six X in place, so it needs a
        // buffer that may be changed and not a constant string.
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        // With an error_code remove_all reports failure through it instead of throwing, and an
        // exception must not leave a destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::u16string U16(const std::string& text) {
    return Utf8ToUtf16(text);
}

// A file that cannot be opened reads as an empty string, so callers compare the content and
// thereby notice that it is missing.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class HtmlWriterTest : public testing::Test {
protected:
    HtmlWriterTest() {
        RegisterDibPictureWriter();
        // googletest builds a new fixture for each test, so the count starts at 1 each time. The
        // tests that expect names such as 1.jpg depend on this.
        Editor::SetPictureNumberSource([next = std::make_shared<int32_t>(1)] { return (*next)++; });
    }
    // Clears the process-wide source even when an assertion has ended the test early.
    ~HtmlWriterTest() override { Editor::SetPictureNumberSource({}); }

    // With the defaults this is the file form without a path, which suits documents that hold no
    // objects. Pictures need either a path or the clipboard form.
    std::string Write(Editor::Layout& layout, const std::u16string& path = {},
                      const std::u16string& name = {}, bool clipboard = false) {
        MemoryStream stream;
        converter.WriteHTML(&layout, stream, path, name, clipboard);
        const auto& data = stream.Data();
        return std::string(data.begin(), data.end());
    }

    // What stands inside the document's span.
    std::string Body(Editor::Layout& layout) {
        const std::string html = Write(layout);
        // The start is behind the bracket that closes the span's opening tag, whatever attributes
        // the tag has.
        const size_t start = html.find('>', html.find("<span class=\"Unicode\"")) + 1;
        // Searched from the end, because a formatted paragraph can itself close with the same two
        // tags; a search from the front would cut the body off at that paragraph.
        const size_t end = html.rfind("</span></div>");
        return html.substr(start, end - start);
    }

    // The file form at folder/name, read back.
    std::string WriteFile(Editor::Layout& layout, const fs::path& folder, const std::string& name) {
        const fs::path file = folder / name;
        MemoryStream stream;
        // The converter puts the pictures on disk itself but the page into the stream, so the page
        // has to be saved separately below. The folder must already exist.
        converter.WriteHTML(&layout, stream, U16(file.string()), U16(name), false);
        // The unnamed stream closes the file at the end of this statement, so the reading in the
        // next one sees the whole page.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(stream.Data().data()),
                   static_cast<std::streamsize>(stream.Data().size()));
        return ReadFile(file);
    }

    // The second argument is the direction of writing: false is left to right, and true gives
    // dir="rtl" with the cells of a row reversed.
    HTMLConverter2 converter{HTMLConverter2::FunctionNames{}, false, u"english"};
};

// The cast is unchecked, so this is only for layouts that begin with a text, as those built in
// these tests do.
Editor::Text& FirstText(Editor::Layout& layout) {
    return static_cast<Editor::Text&>(*layout.GetElement(0));
}

// Changes its own copy of the font, so the call can stand inside a table of cases.
LOGFONTW Underlined(LOGFONTW font) {
    font.lfUnderline = 1;
    return font;
}

// The opening tag of a run in the style that BuildStyledLayout gives, for texts whose font the
// test leaves alone.
constexpr char kTimesRun[] = "<font color=\"#000000\" size=\"3\" face=\"Times New Roman\">";

// The font height ends up as one of the HTML sizes: 16 gives 3 and 32 gives 6, while 0 and 100
// stop at the ends, 1 and 7. The sign of the height does not count.
TEST_F(HtmlWriterTest, FontRunsGiveTheirTagsAndCharactersWithAMeaningAreEscaped) {
    struct Case {
        const char* name;
        LOGFONTW font;
        // A COLORREF holds red in its lowest byte, so RGB(1, 2, 0xAB) is the number 0xAB0201,
        // while HTML wants red first: #0102AB.
        COLORREF color;
        const char* text;
        const char* expected;
    } cases[] = {
        {"bold red Arial", MakeLogFont(u"Arial", -16, FW_BOLD), RGB(255, 0, 0), "x",
         "<b><font color=\"#FF0000\" size=\"3\" face=\"Arial\">x</font></b>"},
        {"italic underlined, largest size",
         Underlined(MakeLogFont(u"Arial", -100, FW_NORMAL, true)), RGB(1, 2, 0xAB), "y",
         "<i><u><font color=\"#0102AB\" size=\"7\" face=\"Arial\">y</font></u></i>"},
        {"smallest size, quoted face", MakeLogFont(u"A\"B", 0, 400), 0, "z",
         "<font color=\"#000000\" size=\"1\" face=\"A&quot;B\">z</font>"},
        {"markup in the text", MakeLogFont(u"Arial", 32), 0, "a<b>&c",
         "<font color=\"#000000\" size=\"6\" face=\"Arial\">a&lt;b&gt;&amp;c</font>"},
    };
    for (const Case& c : cases) {
        auto layout = BuildStyledLayout(std::string("\"") + c.text + "\"");
        // The style is changed in place, so the one run of the text takes the case's font and
        // color without being built again.
        Editor::TextStyle* style = FirstText(*layout).GetStyle(0);
        style->font = c.font;
        style->color = c.color;
        EXPECT_EQ(Body(*layout),
                  std::string("<span style=\"line-height: 30px\">") + c.expected + "</span>")
            << c.name;
    }
}

// Paragraph formats open a division and a span; font tags close before a paragraph does and
// open again in the next one, so that every element nests.
TEST_F(HtmlWriterTest, ParagraphsOpenTheirFormatsAndNestTheRunsInside) {
    // Four paragraphs: "ab", "cd", an empty one and "e". The third keeps its default format, to
    // show that an empty paragraph still gives a span but no division.
    auto layout = BuildStyledLayout("\"ab\u00b6cd\u00b6\u00b6e\"");
    Editor::Text& text = FirstText(*layout);
    ASSERT_EQ(text.GetParagraphCount(), 4);
    // The values are alignment, line spacing, left and right indent. Spacing is a multiple of 30
    // pixels here, so 1.5 becomes 45px; alignment 1 is centered.
    text.SetParagraph(0, {1, 1.5f, 10, 20});
    // Alignment 2 is right. A spacing of 0 writes no line height, so this paragraph has a division
    // but no span.
    text.SetParagraph(1, {2, 0.0f, 0, 0});
    // 2.04 times 30 is 61.2, written as 61px. A right indent alone is enough to open a division,
    // without an align attribute.
    text.SetParagraph(3, {0, 2.04f, 0, 5});
    Editor::TextStyle bold = *text.GetStyle(0);
    bold.font.lfWeight = FW_BOLD;
    bold.length = 4;
    // Paragraph marks count as characters: the first four are a, b, the mark and c, so bold starts
    // at d, in the middle of the second paragraph, and lasts for the other four up to e.
    text.GetStyle(0)->length = 4;
    text.AppendStyle(bold);
    const std::string times = kTimesRun;
    EXPECT_EQ(Body(*layout),
              "<div align=\"center\" style=\"padding-left: 10px; padding-right: 20px; \">"
              "<span style=\"line-height: 45px\">" +
                  times + "ab</font></span></div><br><div align=\"right\">" + times +
                  "c</font><b>" + times +
                  "d</font></b></div><br>"
                  "<span style=\"line-height: 30px\"></span><br>"
                  "<div style=\"padding-right: 5px; \"><span style=\"line-height: 61px\"><b>" +
                  times + "e</font></b></span></div>");
}

TEST_F(HtmlWriterTest, TheClipboardHeaderGivesTheOffsetsOfTheDocumentAndTheFragment) {
    auto layout = BuildStyledLayout("\"plain\"");
    layout->SetPageMetrics(1000, 10, 20, 30);
    const std::string html = Write(*layout, {}, {}, true);
    // The byte order mark comes before the header, and the offsets count from it, so they can be
    // used directly as positions in the string.
    ASSERT_EQ(html.substr(0, 3), "\xEF\xBB\xBF");
    // Reads one header field: the label, a colon, exactly eight digits and a line end. The colon
    // keeps the search from stopping at the fragment comments, which carry the same words.
    auto offset = [&html](const std::string& label) {
        const size_t at = html.find(label + ":");
        EXPECT_NE(at, std::string::npos) << label;
        const std::string digits = html.substr(at + label.size() + 1, 8);
        // Nine characters follow the label before the line end: the colon and the eight digits.
        EXPECT_EQ(html.substr(at + label.size() + 9, 2), "\r\n") << label;
        // stoul reads in base ten unless told otherwise, so leading zeros do not turn the number
        // into an octal one.
        return static_cast<size_t>(std::stoul(digits));
    };
    EXPECT_EQ(html.substr(offset("StartHTML"), 14), "<html><body>\r\n");
    // The end offset is one past the last byte, so nothing may follow the closing html tag.
    EXPECT_EQ(offset("EndHTML"), html.size());
    const std::string division =
        "<div style=\"padding-left:77px; padding-top:20px; padding-bottom:30px\">";
    EXPECT_EQ(html.substr(offset("StartFragment"), division.size()), division);
    // The fragment starts directly behind its comment, which is 20 characters long; the comment
    // itself is not part of it.
    EXPECT_EQ(html.substr(offset("StartFragment") - 20, 20), "<!--StartFragment-->");
    // The end offset points at the closing comment. Six characters before it stands the closing
    // tag of the division, the last thing inside the fragment.
    EXPECT_EQ(html.substr(offset("EndFragment") - 6), "</div><!--EndFragment-->\r\n</body></html>");
    EXPECT_NE(html.find("plain"), std::string::npos);

    const std::string file = Write(*layout, u"/tmp/a.html", u"a.html", false);
    // The file form has neither the header nor the fragment comments but keeps the byte order
    // mark: 3 bytes and the 14 of the opening tags make the 17 compared below.
    EXPECT_EQ(file.find("Fragment"), std::string::npos);
    EXPECT_EQ(file.substr(0, 17), "\xEF\xBB\xBF<html><body>\r\n");
}

// The cells of the form's tables have no fonts of their own.
constexpr char kCellRun[] = "<font color=\"#000000\" size=\"1\" face=\"\">";

// Builds the expected markup of a table with one row of two cells; the row and column counts are
// fixed in it. Height and width are asked of the table, so the expectation does not depend on font
// measures. The caller gives the cells in the order in which they should be written.
std::string TableCells(Editor::Table& table, const std::vector<std::string>& cells) {
    std::string out = "\r\n<table border height=\"" + std::to_string(table.GetHeight()) +
                      "\" width=\"" + std::to_string(table.GetPixelWidth(nullptr)) +
                      "\" rows=\"1\" cols=\"2\" cellpadding=\"0\">\r\n<tr>";
    for (const std::string& cell : cells) {
        out += "\r\n<td align=\"center\" valign=\"middle\"><span style=\"line-height: 30px\">" +
               std::string(kCellRun) + cell + "</font></span></td>";
    }
    return out + "</tr></table>";
}

TEST_F(HtmlWriterTest, TablesListTheirCellsRowByRowInTheEditorsDirection) {
    // T2x1 means two columns and one row. The empty texts around the table are elements too, so
    // the table is element 1 and an empty span is expected on either side of it.
    auto layout = BuildStyledLayout(R"("" T2x1["a"/"b"] "")");
    auto& table = static_cast<Editor::Table&>(*layout->GetElement(1));
    const std::string empty = "<span style=\"line-height: 30px\"></span>";
    EXPECT_EQ(Body(*layout), empty + TableCells(table, {"a", "b"}) + empty);

    // The direction is fixed when a converter is built, so the fixture's own cannot be used here.
    HTMLConverter2 rightToLeft(HTMLConverter2::FunctionNames{}, true, u"english");
    MemoryStream stream;
    rightToLeft.WriteHTML(layout.get(), stream, {}, {}, false);
    const std::string html(stream.Data().begin(), stream.Data().end());
    // The search begins with the enclosing span, so it checks the dir attribute and the reversed
    // cells together.
    EXPECT_NE(
        html.find("<span class=\"Unicode\" dir=\"rtl\">" + empty + TableCells(table, {"b", "a"})),
        std::string::npos);
}

// A small document with every kind of object the writer draws.
struct ObjectDocument {
    std::unique_ptr<Editor::Layout> layout;
    // Borrowed pointers in the order of the text. The layout owns the objects, so they are valid
    // only as long as it lives.
    std::vector<Editor::ExtObject*> objects;
};

ObjectDocument MakeObjectDocument() {
    ObjectDocument doc;
    // The number in braces is not an index: {5} and {6} each stand twice, for the two numbered
    // formulas and the two captioned pictures. The places are filled in the order in which the
    // objects are pushed below.
    doc.layout = BuildStyledLayout("\"f {1} p {2} n {5} m {5} c {6} d {6}.\"");
    Editor::Layout& layout = *doc.layout;
    Editor::Text& text = FirstText(layout);
    LOGFONTW textFont{}, formulaFont{};
    COLORREF textColor = 0, formulaColor = 0;
    // The scribed objects take these fonts for their number or caption, so that text is written in
    // the same run as the document's.
    layout.GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    auto numbered = [&](int numberOnLeft) {
        auto object = std::make_unique<Editor::ScribedFormulaObject>(
            &layout, &layout.GetNotation(), 0, 0, numberOnLeft, &textFont, textColor, &formulaFont,
            formulaColor);
        // The keys type a with an exponent 2, which the writer gives as the TeX a^{2}.
        object->SetInner(documenttest::TypedFormula("a<I:3>2<R>"));
        return object;
    };
    auto captioned = [&](int captionBelow) {
        auto object = std::make_unique<Editor::ScribedImageObject>(
            &layout, &layout.GetNotation(), captionBelow, 0, 0, &textFont, textColor, &formulaFont,
            formulaColor);
        object->SetInner(Picture());
        // The letter tells the two apart in the output: B is the caption below its picture, A the
        // one above.
        object->GetCaption()->TypeChar(captionBelow ? u'B' : u'A', 0, 0, 0, nullptr, nullptr);
        return object;
    };
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    objects.push_back(documenttest::TypedFormula("x<I:1>1<R>2<R>"));
    objects.push_back(Picture());
    objects.push_back(numbered(1));
    objects.push_back(numbered(0));
    objects.push_back(captioned(1));
    objects.push_back(captioned(0));
    RasterDeviceContext dc;
    for (auto& object : objects) {
        // Gives each object its size and descent. Both the writer and the expectations of the
        // tests use them, so this must be done before either.
        object->Recalc(&dc, 600, -1);
        // The pointer has to be taken before the vector is moved away; the object itself stays
        // where it is in memory.
        doc.objects.push_back(object.get());
    }
    documenttest::ChainObjects(text, std::move(objects));
    return doc;
}

TEST_F(HtmlWriterTest, ObjectsBecomePicturesInAFolderBesideTheFile) {
    ScratchDir scratch;
    // A "." in the folder and a "#" and a blank in the name must not lose a picture.
    const fs::path folder = scratch.Path() / "my.docs";
    fs::create_directory(folder);
    ObjectDocument doc = MakeObjectDocument();
    const std::string html = WriteFile(*doc.layout, folder, "doc #1.html");

    const fs::path pictures = folder / "doc #1_files";
    std::vector<std::string> files;
    // The order in which a directory is listed is unspecified, so the names are sorted before they
    // are compared.
    for (const auto& entry : fs::directory_iterator(pictures)) {
        files.push_back(entry.path().filename().string());
        EXPECT_GT(fs::file_size(entry.path()), 100u) << entry.path();
        // A JPEG file begins with the bytes FF D8, so this catches a picture written in some other
        // format under a .jpg name.
        EXPECT_EQ(ReadFile(entry.path()).substr(0, 2), "\xFF\xD8") << entry.path();
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg"}));

    // For a numbered formula the descent is that of the inner formula, since only the formula is
    // drawn as a picture and the number stands as text in a cell beside it. Indexes start at 0 and
    // file names at 1: object 2 is 3.jpg.
    auto descent = [&doc](int i, bool inner) {
        Editor::ExtObject* object = doc.objects[static_cast<size_t>(i)];
        if (inner) object = static_cast<Editor::ScribedExtObject*>(object)->GetInner();
        return std::to_string(object->GetDescent());
    };
    // The size of the whole object with its number or caption, which is what the surrounding table
    // must take up.
    auto size = [&doc](int i) {
        Editor::ExtObject* object = doc.objects[static_cast<size_t>(i)];
        return " height=\"" + std::to_string(object->GetHeight()) + "\" width=\"" +
               std::to_string(object->GetWidth()) + "\"";
    };
    // In the address the blank is written %20 and the number sign %23; a bare number sign would
    // end the path and start a fragment. On disk the folder keeps its plain name.
    const std::string src = "<img src=\"doc%20%231_files/";
    // A formula carries its TeX, from which a reader builds it again.
    const std::string fraction = "\" class=\"tex\" alt=\"x\\frac{1}{ }2";
    const std::string square = "\" class=\"tex\" alt=\"a^{2}";
    const std::string caption = "<span style=\"line-height: 30px\">" + std::string(kTimesRun);
    // Each piece is searched for on its own, so the message shows which object is wrong. A number
    // on the left fills the first cell and one on the right the second, and a caption below takes
    // the second row.
    for (const std::string& expected : {
             src + "1.jpg" + fraction + "\" style=\"vertical-align: -" + descent(0, false) +
                 "px\">",
             src + "2.jpg\">",
             "<table" + size(2) + " rows=\"1\" cols=\"2\">\r\n<tr><td>" + caption +
                 "(1.1)</font></span></td>\r\n\r\n<td align=\"center\">" + src + "3.jpg" + square +
                 "\" style=\"vertical-align: -" + descent(2, true) + "px\"></td></tr></table>",
             "<table" + size(3) + " rows=\"1\" cols=\"2\">\r\n<tr>\r\n<td align=\"center\">" + src +
                 "4.jpg" + square + "\" style=\"vertical-align: -" + descent(3, true) +
                 "px\"></td>\r\n<td><div align=\"right\">" + caption +
                 "(1.1)</font></span></div></td></tr></table>",
             "<table border" + size(4) +
                 " rows=\"2\" cols=\"1\">\r\n<tr>\r\n<td align=\"middle\" valign=\"middle\">" +
                 src + "5.jpg\"></td></tr>\r\n<tr><td>" + caption + "B</font></span></td></tr>",
             "<table border" + size(5) + " rows=\"2\" cols=\"1\">\r\n<tr><td>" + caption +
                 "A</font></span></td></tr>\r\n<tr>\r\n<td align=\"middle\" valign=\"middle\">" +
                 src + "6.jpg\"></td></tr></table>",
         }) {
        EXPECT_NE(html.find(expected), std::string::npos) << expected << "\nin\n" << html;
    }
}

TEST_F(HtmlWriterTest, ObjectsWhosePicturesCannotBeWrittenAreLeftOut) {
    // The test passes a path that runs through an ordinary file, so creating the picture folder
    // fails whatever rights the user has.
    ScratchDir scratch;
    // The picture folder would have to be made inside a file.
    std::ofstream(scratch.Path() / "plain").put('x');
    ObjectDocument doc = MakeObjectDocument();
    MemoryStream stream;
    converter.WriteHTML(doc.layout.get(), stream,
                        U16((scratch.Path() / "plain" / "a.html").string()), u"a.html", false);
    const std::string html(stream.Data().begin(), stream.Data().end());
    EXPECT_EQ(html.find("<img"), std::string::npos);
    // A numbered or captioned object goes as a whole: no table with a number or caption may be
    // left without its picture.
    EXPECT_EQ(html.find("<table"), std::string::npos);
    // Where an object is dropped, the blanks on both sides of it remain, hence the double blanks;
    // the last object has a blank before it and the full stop behind it.
    EXPECT_NE(html.find("f  p  n  m  c  d .</font>"), std::string::npos) << html;
}

// Another user who may write beside the page must not steer the pictures onto a file of the
// user's: a link planted among the pictures is replaced, not followed, and a picture folder
// that is a link or someone else's is not written into.
TEST_F(HtmlWriterTest, PicturesNeverFollowLinksPlantedBesideThePage) {
    ScratchDir scratch;
    const fs::path victim = scratch.Path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    const fs::path elsewhere = scratch.Path() / "elsewhere";
    fs::create_directory(elsewhere);

    // In the page's own folder: links named as the pictures will be.
    const fs::path own = scratch.Path() / "own";
    fs::create_directories(own / "a_files");
    // The count starts at 1, so the first picture of the export meets exactly this link.
    fs::create_symlink(victim, own / "a_files" / "1.jpg");
    ObjectDocument doc = MakeObjectDocument();
    std::string html = WriteFile(*doc.layout, own, "a.html");
    EXPECT_EQ(ReadFile(victim), "keep me");
    // The content of the victim alone would not show whether the picture was written at all, so
    // the link's place is checked too: it must now hold a regular JPEG.
    EXPECT_FALSE(fs::is_symlink(own / "a_files" / "1.jpg"));
    EXPECT_EQ(ReadFile(own / "a_files" / "1.jpg").substr(0, 2), "\xFF\xD8");
    EXPECT_NE(html.find("a_files/1.jpg"), std::string::npos);

    // The picture folder itself a link: nothing goes where it points.
    const fs::path linked = scratch.Path() / "linked";
    fs::create_directory(linked);
    fs::create_directory_symlink(elsewhere, linked / "b_files");
    html = WriteFile(*doc.layout, linked, "b.html");
    // The export does not fail: the page is still written, with the objects left out as when the
    // folder cannot be made.
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(html.find("<img"), std::string::npos);

    // A folder of another user's (only root can make one here).
    if (geteuid() == 0) {
        const fs::path foreign = scratch.Path() / "foreign";
        fs::create_directories(foreign / "c_files");
        ASSERT_EQ(chown((foreign / "c_files").c_str(), 65534, 65534), 0);
        html = WriteFile(*doc.layout, foreign, "c.html");
        EXPECT_TRUE(fs::is_empty(foreign / "c_files"));
        EXPECT_EQ(html.find("<img"), std::string::npos);
    }
}

// The clipboard's HTML carries its pictures, formulas with their TeX: the program it is pasted
// into shows them also after the session has ended and its temporary pictures are gone.
TEST_F(HtmlWriterTest, TheClipboardsPicturesAreCarriedInItsHtml) {
    ScratchDir scratch;
    // The places adjoin with no text between them, and the picture is chained first, so the first
    // image in the HTML is the picture and the second the formula.
    auto layout = BuildStyledLayout("\"{1}{2}\"");
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    objects.push_back(Picture());
    objects.push_back(documenttest::TypedFormula("x<I:1>1<R>2<R>"));
    RasterDeviceContext dc;
    for (auto& object : objects) object->Recalc(&dc, 600, -1);
    documenttest::ChainObjects(FirstText(*layout), std::move(objects));
    // Points any temporary picture files at the scratch folder, where the check after writing
    // would find one left behind.
    converter.SetClipboardPicturePrefix(U16((scratch.Path() / "s~").string()));
    const std::string html = Write(*layout, {}, {}, true);
    EXPECT_TRUE(fs::is_empty(scratch.Path()));
    // A JPEG file begins with the bytes FF D8 FF, "/9j/" in base64.
    const std::string jpeg = "<img src=\"data:image/jpeg;base64,/9j/";
    const size_t picture = html.find(jpeg);
    ASSERT_NE(picture, std::string::npos) << html;
    // Starting one character further on finds the second image instead of the first again.
    const size_t formula = html.find(jpeg, picture + 1);
    ASSERT_NE(formula, std::string::npos) << html;
    // The search starts at the formula's image, so the TeX cannot be matched in front of it, at
    // the plain picture.
    EXPECT_NE(
        html.find("\" class=\"tex\" alt=\"x\\frac{1}{ }2\" style=\"vertical-align: -", formula),
        std::string::npos);
}

// --- Outside checks.

std::string Quoted(const fs::path& path) {
    // For paths in a shell command: the quotes protect blanks and other special characters. The
    // path itself must not contain a single quote.
    return "'" + path.string() + "'";
}

TEST_F(HtmlWriterTest, XmllintParsesTheFileWithoutErrors) {
    if (!HasProgram("xmllint")) GTEST_SKIP() << "xmllint is not installed";
    ScratchDir scratch;
    ObjectDocument doc = MakeObjectDocument();
    // Adds what the object document lacks: escaped characters, a cell with two paragraphs and an
    // empty cell.
    auto tables = BuildStyledLayout("\"a<b\u00b6c\" T2x2[\"x\"/\"y\u00b6z\"/\"\"/\"w\"] \"&\"");
    WriteFile(*doc.layout, scratch.Path(), "objects.html");
    WriteFile(*tables, scratch.Path(), "tables.html");
    for (const char* name : {"objects.html", "tables.html"}) {
        // With --noout the parsed page is not printed, so whatever comes out is a complaint, and
        // an empty output means that there was none.
        EXPECT_EQ(Output("xmllint --html --noout " + Quoted(scratch.Path() / name) + " 2>&1"), "")
            << name;
    }
}

// Chromium opens the page inside a frame of a checking page, which reports whether every
// picture loaded and what text the page shows.
TEST_F(HtmlWriterTest, ChromiumShowsEveryPictureAndTheDocumentsText) {
    if (!HasProgram("chromium")) GTEST_SKIP() << "chromium is not installed";
    ScratchDir scratch;
    ObjectDocument doc = MakeObjectDocument();
    WriteFile(*doc.layout, scratch.Path(), "page.html");
    // The script counts a picture as loaded if its natural width is above 0, which a broken one
    // does not have. It waits for the frame's load event, which comes after the pictures, and then
    // puts the report into its own page.
    std::ofstream(scratch.Path() / "check.html")
        << "<html><body><iframe id=f src=\"page.html\"></iframe><script>\n"
           "document.getElementById('f').onload = function() {\n"
           "  var d = this.contentDocument, images = d.images, loaded = 0;\n"
           "  for (var i = 0; i < images.length; ++i) if (images[i].naturalWidth > 0) ++loaded;\n"
           "  var p = document.createElement('pre'); p.id = 'report';\n"
           "  p.textContent = 'images ' + loaded + '/' + images.length + ' text ' +\n"
           "      d.body.innerText.replace(/\\s+/g, ' ').trim();\n"
           "  document.body.appendChild(p);\n"
           "};\n</script></body></html>\n";
    // Chromium treats file pages as strangers to each other, so without the file access flag the
    // script could not look into the frame. The virtual time gives the page time to load before
    // the result is taken, and timeout ends a browser that hangs.
    const std::string flags =
        "timeout 120 chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
        "--virtual-time-budget=5000 ";
    // The dump shows the page after its script has run, so it contains the report. Error output is
    // dropped because the browser logs there.
    const std::string dom =
        Output(flags + "--dump-dom " + Quoted(scratch.Path() / "check.html") + " 2>/dev/null");
    // Numbers and captions are visible text while formulas are not: the two numbered formulas give
    // (1.1) each, and the captions B and A follow c and d. If the script never ran, the report is
    // missing and the check fails.
    EXPECT_NE(dom.find("images 6/6 text f p n (1.1) m (1.1) c B d A ."), std::string::npos) << dom;
    // The screenshot is for looking at, and its outcome is not checked. It opens the page itself,
    // without the checking frame.
    Output(flags + "--window-size=800,600 --screenshot=" +
           Quoted(testsupport::TestOutputPath("html-writer-objects.png")) + " " +
           Quoted(scratch.Path() / "page.html") + " >/dev/null 2>&1");
}

}  // namespace
