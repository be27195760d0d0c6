/*
 * Builds small documents in memory, exports them with HTMLConverter2::WriteTeX and compares the
 * bytes with the LaTeX the writer has to produce. Text with arbitrary characters comes from
 * TypedDocument. Structured content comes from a Document spec, whose numbered placeholders
 * PlaceObjects then replaces in order. Export sends the LaTeX itself to a memory stream, so the
 * path it is given matters only for the pictures written beside the document. Tests that export
 * pictures keep a PictureNumbers alive around the export, because picture numbers come from a
 * source shared by the whole program.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "document/flow/Table.h"
#include "pictures/DibPictureWriter.h"
#include "pictures/ImageObject.h"
#include "pictures/PictureNumbers.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "support/ConvertDocuments.h"
#include "support/ScratchFolder.h"
#include "support/TestOutput.h"

namespace {

using converttest::Document;
using converttest::Formula;
using converttest::NumberedFormula;
using converttest::PlaceObjects;
using shelltest::ScratchFolder;

// The export kinds differ in their frame: 3 writes a preamble and a document environment, 4 writes
// \document and \enddocument, and 2 writes the body with nothing around it.
constexpr uint8_t kLatexDocument = 3;
constexpr uint8_t kDocumentForm = 4;
constexpr uint8_t kBodyOnly = 2;

// The preamble of a document that needs nothing more. Lines for particular commands or scripts
// come after these and before \begin{document}, so a comparison of a whole file has to add them by
// hand.
const char kPreamble[] =
    "\\documentclass[english]{article}\r\n"
    "\\usepackage{amsmath, amssymb}\r\n"
    "\\usepackage[T1]{fontenc}\r\n"
    "\\usepackage[utf8]{inputenc}\r\n"
    "\\usepackage{graphicx}\r\n";

// Hands out the session's picture numbers from 1 on while it lives.
class PictureNumbers {
public:
    PictureNumbers() {
        RegisterDibPictureWriter();
        // The lambda holds its own reference to the counter, so the counter lives as long as the
        // installed source does, whatever happens to this object.
        Editor::SetPictureNumberSource([next = next_] { return next->fetch_add(1); });
    }
    // The source is shared state: left installed, it would go on numbering the pictures of later
    // tests from where this one stopped.
    ~PictureNumbers() { Editor::SetPictureNumberSource({}); }

private:
    std::shared_ptr<std::atomic<int32_t>> next_ = std::make_shared<std::atomic<int32_t>>(1);
};

// The bytes as one string, line ends included, and what WriteTeX returned. Most tests look only at
// the bytes.
struct Exported {
    std::string file;
    bool written;
};

// A fresh converter for each export keeps definitions and settings of one export out of the next.
// The session name becomes the stem of the picture files, as in sess_2.jpg, and the folder of the
// path is where they are put.
Exported Export(Editor::Layout& layout, uint8_t kind, const std::string& path = "",
                const std::u16string& session = u"sess") {
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    converter.SetSessionName(session);
    MemoryStream target;
    const bool written = converter.WriteTeX(layout, target, kind, Utf8ToUtf16(path), u"");
    return {std::string(target.Data().begin(), target.Data().end()), written};
}

// A document with the text typed into it, a carriage return starting a new paragraph.
std::unique_ptr<Editor::Layout> TypedDocument(std::u16string_view text) {
    auto layout = std::make_unique<Editor::Layout>(nullptr, nullptr, 0, 0);
    const LOGFONTW textFont = MakeLogFont(u"Arial", -16);
    const LOGFONTW formulaFont = MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true);
    // The layout needs its fonts and a width before anything is typed; the typing below runs on a
    // layout that is set up.
    layout->Reset(&textFont, 0, &formulaFont, 0);
    layout->SetWidth(16000, 1);
    for (char16_t c : text) {
        // A paragraph end has to go through NewParagraph, since TypeChar is used here for the
        // characters within a paragraph only.
        if (c == Editor::kParagraphEnd) {
            int handled = 0;
            layout->NewParagraph(&handled, 0, nullptr);
        } else {
            layout->TypeChar(c, 0, 0, 0, nullptr, nullptr);
        }
    }
    return layout;
}

// A picture of its size in pixels, margins included.
std::unique_ptr<Editor::ImageObject> Picture(int width, int height) {
    auto picture = std::make_unique<Editor::ImageObject>(u"", u"");
    // The margins take 12 pixels in each direction, so the bitmap is smaller by that much:
    // Picture(200, 100) holds 188 by 88 pixels and is exported as 60 by 30 mm. Both sizes must be
    // above 12.
    picture->CopyBitmapFrom(Bitmap(width - 12, height - 12, RGB(40, 120, 200)));
    picture->Recalc(nullptr, -1, -1);
    return picture;
}

// Returns fewer than count bytes when the file is shorter, and an empty string when it cannot be
// opened. Asking for more bytes than expected therefore also proves that the file is no longer
// than that.
std::string FileStart(const std::string& path, size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}

// The empty document shows the bare frame of each kind. A kind that is none of the three, here 9,
// gives an empty file.
TEST(LatexDocumentWriterTest, FramesTheBodyByExportKind) {
    auto empty = Document("\"\"");
    EXPECT_EQ(Export(*empty, kLatexDocument).file,
              std::string(kPreamble) + "\\begin{document}\r\n\\end{document}\r\n");
    EXPECT_EQ(Export(*empty, kDocumentForm).file, "\\document\r\n\\enddocument\r\n");
    EXPECT_EQ(Export(*empty, kBodyOnly).file, "");
    EXPECT_EQ(Export(*empty, 9).file, "");
}

TEST(LatexDocumentWriterTest, EscapesTextAndWritesItAsUtf8) {
    // Besides the characters TeX reserves, the no-break space becomes a plain blank and U+2212 a
    // hyphen. The carriage return becomes a blank line, Latin and Chinese stay as UTF-8 bytes, and
    // Greek and the signs turn into formula commands. The empty braces end a command name, so that
    // a letter after it is not read as part of it.
    auto layout = TypedDocument(u"%_&$#{}\\~^\u00a0\u2212a<>|\rb \u4e2d\u6587\u00e9\u03b1\u2264");
    EXPECT_EQ(Export(*layout, kBodyOnly).file,
              "\\%\\_\\&\\$\\#\\{\\}\\textbackslash{}\\textasciitilde{}\\textasciicircum{} -a"
              "\\textless{}\\textgreater{}\\textbar{}"
              "\r\n\r\nb \xE4\xB8\xAD\xE6\x96\x87\xC3\xA9\\ensuremath{\\alpha}\\ensuremath{\\leq}");
}

// The LaTeX document sets up in its preamble what its characters need, from what every TeX
// installation has: the T1 font encoding for the Latin scripts, formula commands for Greek and the
// signs, the Washington Cyrillic font, the CJK package; a character no font at hand shows is
// written as its code.
TEST(LatexDocumentWriterTest, WritesEveryScriptSoThatItCompiles) {
    // The body column holds what must occur somewhere in the file, the preamble column the lines
    // that must stand before the body. An empty list means that no extra line is checked.
    const struct {
        const char* name;
        std::u16string_view text;
        const char* body;
        std::vector<const char*> preamble;
    } cases[] = {
        {"Latin",
         u"\u00e9\u0151\u00df\u00f0 \u201cq\u201d",
         "\xC3\xA9\xC5\x91\xC3\x9F\xC3\xB0 \xE2\x80\x9Cq\xE2\x80\x9D",
         {}},
        {"Greek",
         u"\u03b1\u03b2 \u0391\u03ac",
         "\\ensuremath{\\alpha}\\ensuremath{\\beta} A\\ensuremath{\\acute{\\alpha}}",
         {}},
        {"signs",
         u"\u2200x\u2208\u2115",
         "\\ensuremath{\\forall}x\\ensuremath{\\in}\\ensuremath{\\mathbb{N}}",
         {}},
        {"Cyrillic",
         u"\u041c\u0438\u0440",
         "\\cyrletter{77}\\cyrletter{105}\\cyrletter{114}",
         {"\\DeclareFontEncoding{OT2}{}{}"}},
        {"CJK", u"\u4e2d\u6587", "\xE4\xB8\xAD\xE6\x96\x87", {"\\usepackage{CJKutf8}"}},
        {"no font", u"\uac00\U0001F600", "{\\ttfamily[U+AC00]}{\\ttfamily[U+1F600]}", {}},
    };
    for (const auto& c : cases) {
        auto layout = TypedDocument(c.text);
        const std::string file = Export(*layout, kLatexDocument).file;
        EXPECT_NE(file.find("\\begin{document}\r\n"), std::string::npos) << c.name;
        EXPECT_NE(file.find(c.body), std::string::npos) << c.name << "\n" << file;
        for (const char* line : c.preamble) {
            // A missing line gives npos, the largest value there is, so the comparison below fails
            // for a line that is absent as well as for one that comes too late.
            const size_t at = file.find(std::string(line) + "\r\n");
            EXPECT_LT(at, file.find("\\begin{document}")) << c.name << "\n" << file;
        }
        // Checked both ways: Chinese text must be wrapped in the CJK environment, and the other
        // scripts must not bring it in.
        const bool cjk = std::string(c.name) == "CJK";
        EXPECT_EQ(file.find("\\begin{CJK}{UTF8}{gbsn}") != std::string::npos, cjk) << c.name;
    }
}

TEST(LatexDocumentWriterTest, WritesTablesWithColumnsInMillimetres) {
    auto layout = Document("\"\" T2x3[\"a\"/\"b\"/\"c\"/\"d\"/\"e\"/\"f\"] \"\"");
    auto& table = static_cast<Editor::Table&>(*layout->GetElement(1));
    // A column is its cells' width and the insets at both sides.
    const int insets = 2 * (Editor::Table::kCellInsetA + Editor::Table::kCellInsetB);
    // With the insets the columns are 4500 and 149 units wide. At 150 units to the millimetre that
    // is 30 mm and just under 1 mm, which is cut to 0 and not rounded up.
    table.GetCell(0, 0)->SetWidth(4500 - insets, 1);
    table.GetCell(1, 0)->SetWidth(149 - insets, 1);
    EXPECT_EQ(Export(*layout, kBodyOnly).file,
              "\r\n\r\n\\begin{tabular}{|p{30mm}|p{0mm}|}\\hline\r\n"
              "a &\r\nb \\\\\r\n\\hline\r\n"
              "c &\r\nd \\\\\r\n\\hline\r\n"
              "e &\r\nf \\\\\r\n\\hline\r\n"
              "\\end{tabular}\r\n\r\n");
}

TEST(LatexDocumentWriterTest, WritesFormulasAndPicturesBesideTheFile) {
    PictureNumbers numbers;
    ScratchFolder folder;
    // A file of the first picture's name is there already and stays as it is.
    shelltest::WriteBytes(folder / "sess_1.jpg", shelltest::Bytes("keep"));

    auto layout = Document("\"a{1}{5}\u00b6{2}{6}{3}\" T1x1[\"{1}\"] \"\"");
    // The order matters: the first object goes to the first placeholder, so this list follows the
    // spec from left to right and not the numbers in the braces.
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    objects.push_back(Formula("x^2<R>"));
    objects.push_back(NumberedFormula(*layout, "<6:\u2135>"));
    objects.push_back(Picture(200, 100));
    objects.push_back(converttest::CaptionedPicture(*layout, Picture(100, 50), u"Fig"));
    // A plot that cannot render itself is referenced all the same and leaves no empty file.
    objects.push_back(
        std::make_unique<documenttest::ProbeObject>(Editor::kGraphObject, 300, 100, 100));
    PlaceObjects(*layout, 0, std::move(objects));
    // The table is element 1 because the text block before it is element 0. Its cell is a layout
    // of its own and gets its objects separately.
    auto& cell = *static_cast<Editor::Table&>(*layout->GetElement(1)).GetCell(0, 0);
    std::vector<std::unique_ptr<Editor::ExtObject>> inCell;
    inCell.push_back(Formula("<I:28>y<R>"));
    PlaceObjects(cell, 0, std::move(inCell));

    const Exported exported = Export(*layout, kLatexDocument, folder / "doc.tex");
    EXPECT_TRUE(exported.written);
    // The preamble depends on the whole body: \arccot is used only inside the table cell and is
    // still defined up here. Picture numbers run on from the taken name, so the first picture is
    // sess_2, the captioned one sess_3 and the plot sess_4.
    EXPECT_EQ(exported.file, std::string(kPreamble) +
                                 "\\providecommand{\\alef}{\\aleph}\r\n"
                                 "\\providecommand{\\arccot}{\\operatorname{arccot}}\r\n"
                                 "\\begin{document}\r\n"
                                 "a $x^{2}$  $\\alef $  (1.1)\r\n\r\n"
                                 "\\includegraphics[width=60mm,height=30mm]{sess_2.jpg}"
                                 "\\includegraphics[width=30mm,height=15mm]{sess_3.jpg} Fig"
                                 "\\includegraphics[width=60mm,height=40mm]{sess_4.jpg}"
                                 "\r\n\r\n\\begin{tabular}{|p{0mm}|}\\hline\r\n"
                                 " $\\arccot{y} $  \\\\\r\n\\hline\r\n\\end{tabular}\r\n\r\n"
                                 "\\end{document}\r\n");
    // Eight bytes are asked for and four come back, so nothing was appended to the old file
    // either.
    EXPECT_EQ(FileStart(folder / "sess_1.jpg", 8), "keep");
    // FF D8 is how a JPEG file begins, which shows that a real picture was written under the name
    // the document refers to.
    EXPECT_EQ(FileStart(folder / "sess_2.jpg", 2), "\xFF\xD8");
    EXPECT_EQ(FileStart(folder / "sess_3.jpg", 2), "\xFF\xD8");
    EXPECT_FALSE(shelltest::Exists(folder / "sess_4.jpg"));
}

// The session name ends up in a file name, so one with a slash, a dot or a blank, or an empty one,
// is replaced as a whole by "picture". Letters, digits, underscore and hyphen are kept.
TEST(LatexDocumentWriterTest, PictureNamesStayInsideTheFolder) {
    struct Case {
        std::u16string session;
        const char* reference;
    } cases[] = {
        {u"_Kx9-2", "{_Kx9-2_1.jpg}"},
        {u"../../etc/x", "{picture_1.jpg}"},
        {u"a b", "{picture_1.jpg}"},
        {u"", "{picture_1.jpg}"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that the numbering starts at 1 again and each reference can
        // end in _1.
        PictureNumbers numbers;
        ScratchFolder folder;
        auto layout = Document("\"{2}\"");
        std::vector<std::unique_ptr<Editor::ExtObject>> pictures;
        pictures.push_back(Picture(40, 40));
        PlaceObjects(*layout, 0, std::move(pictures));
        const std::string file = Export(*layout, kBodyOnly, folder / "doc.tex", c.session).file;
        EXPECT_NE(file.find(c.reference), std::string::npos) << file;
        // The LaTeX went to memory, so the one entry is the picture. A picture written elsewhere
        // would leave the folder empty.
        EXPECT_EQ(shelltest::Listing(folder.Path()).size(), 1u) << file;
    }
}

// A target that takes nothing, as a full disk does.
class RefusingStream : public MemoryStream {
public:
    // Reports failure for each write and stores nothing.
    int64_t Write(const void*, int64_t) override { return -1; }
};

// A failed write has to reach the caller as false, both when a preamble comes first and when the
// body is all there is.
TEST(LatexDocumentWriterTest, ReportsATargetThatRefusesTheBytes) {
    auto layout = TypedDocument(u"text");
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    RefusingStream target;
    EXPECT_FALSE(converter.WriteTeX(*layout, target, kLatexDocument, u"", u""));
    EXPECT_FALSE(converter.WriteTeX(*layout, target, kBodyOnly, u"", u""));
}

}  // namespace
