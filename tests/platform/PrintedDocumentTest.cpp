// A printed document of two pages with text and a formula, checked with poppler's tools as a
// reader of the PDF would see it: its text, its fonts, its pictures, and where its ink lies.
#include <gtest/gtest.h>

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/LogFont.h"
#include "platform/PrinterDeviceContext.h"
#include "platform/RasterDeviceContext.h"
#include "platform/Utf16.h"
#include "support/InkPieces.h"
#include "support/SampleFormula.h"
#include "support/TestOutput.h"

namespace {

using platformtest::InkIn;
using platformtest::Piece;

// The screen's resolution: printed at it, the page's pixels are the screen's.
constexpr int kScreenDpi = 96;
// Left edge in pixels shared by the text lines and the formula.
constexpr int kLeft = 60;

// Where one drawn item lies on its page. The printer's pass fills these in, and the ink test later
// cuts the same band out of both the screen bitmap and the rendered PDF.
struct Line {
    int page;
    int top;
    int height;        // of the band the line's ink lies in
    std::string text;  // empty for the formula
};

struct TextLine {
    int page;
    int top;
    LOGFONTW font;
    const char* text;
};

// The tops are spaced so that the bands of neighbouring lines and of the formula stay apart. The
// ink test compares everything inside a band, so an overlapping neighbour would be measured along
// with the line.
const TextLine kText[] = {
    {0, 60, MakeLogFont(u"Arial", -21, FW_BOLD), "Sums of squares"},
    {0, 100, MakeLogFont(u"Times New Roman", -16),
     "The first page states the rule in words before the"},
    {0, 122, MakeLogFont(u"Times New Roman", -16),
     "formula below gives it with its limits and scripts."},
    {0, 220, MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true),
     "Italic text follows the formula."},
    {1, 60, MakeLogFont(u"Times New Roman", -16), "The second page repeats the formula once more."},
    {1, 160, MakeLogFont(u"Courier New", -13), "fixed width: x = 1 + 2"},
};
// Indexed by page, so it needs an entry for each of the kPages pages. On the first page the
// formula stands between the lines at 122 and 220, on the second between those at 60 and 160.
constexpr int kFormulaTop[] = {150, 90};
constexpr int kPages = 2;

// Draws the document's pages, on screen or printer alike, and answers where its lines are.
std::vector<Line> DrawPage(DeviceContext& dc, int page, platformtest::SampleFormula& formula) {
    std::vector<Line> lines;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (const TextLine& line : kText) {
        if (line.page != page) continue;
        // Lives for one pass of the loop, so the metrics below have to be read inside it to belong
        // to this line's font.
        FontSelection selection(dc, line.font);
        const std::string text(line.text);
        dc.TextOut(kLeft, line.top, Utf8ToUtf16(text));
        TEXTMETRICW tm;
        dc.GetTextMetrics(tm);
        lines.push_back(Line{page, line.top, tm.tmHeight, text});
    }
    formula.Draw(dc, kLeft, kFormulaTop[page]);
    // The empty text marks this entry as the formula when a failure is reported.
    lines.push_back(Line{page, kFormulaTop[page], formula.root->GetHeight(), ""});
    return lines;
}

// The output of a command, and whether it ran and succeeded.
bool RunTool(const std::string& command, std::string& output) {
    output.clear();
    // The command goes through the shell, which is why paths in it are quoted. Error output is
    // dropped, so only standard output reaches the caller.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return false;
    char buffer[4096];
    // Appends by the count read rather than as a C string, so a zero byte in the output doesn't
    // cut it short.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // pclose waits for the command and returns its exit status, which is 0 only on success; a tool
    // that isn't installed makes the shell answer with a nonzero status.
    return pclose(pipe) == 0;
}

// A final newline adds no empty line, so the counts in the tests are of real lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Keeps a path with spaces as one shell word; the path itself must not contain a single quote.
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// Prints the whole document anew before each test and keeps the file's path, the drawn lines and
// the page size for the test to check. If a tool is missing or a step of the printing fails, the
// test body does not run.
class PrintedDocumentTest : public testing::Test {
protected:
    void SetUp() override {
        std::string version;
        for (const char* tool : {"pdftotext", "pdffonts", "pdfimages", "pdftoppm"}) {
            if (!RunTool(std::string(tool) + " -v", version)) {
                GTEST_SKIP() << tool << " is missing: install poppler-utils to check printed PDF";
            }
        }
        // Each test prints its own file: CTest runs them side by side.
        pdf_ = testsupport::TestOutputPath(
            std::string("printed-document-") +
            testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf");
        // Removes the file of an earlier run, so a failed print can't be hidden by an old PDF.
        std::remove(pdf_.c_str());
        QPdfWriter writer(QString::fromStdString(pdf_));
        // Resolution and margins are set before the context is made and the document started, so
        // that pixel coordinates count from the paper's corner at 96 to the inch, as on screen.
        writer.setResolution(kScreenDpi);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        PrinterDeviceContext printer(writer);
        ASSERT_EQ(printer.GetDeviceCaps(LOGPIXELSX), kScreenDpi);
        ASSERT_TRUE(printer.StartDoc());
        for (int page = 0; page < kPages; ++page) {
            ASSERT_TRUE(printer.StartPage());
            const std::vector<Line> drawn = DrawPage(printer, page, formula_);
            lines_.insert(lines_.end(), drawn.begin(), drawn.end());
            ASSERT_TRUE(printer.EndPage());
        }
        ASSERT_TRUE(printer.EndDoc());
        // Taken from the printer so that the screen bitmap in the ink test gets the same size as
        // the printed page.
        pageWidth_ = printer.GetDeviceCaps(HORZRES);
        pageHeight_ = printer.GetDeviceCaps(VERTRES);
    }

    platformtest::SampleFormula formula_;
    std::string pdf_;
    std::vector<Line> lines_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
};

TEST_F(PrintedDocumentTest, TextComesBackFromThePdf) {
    std::string text;
    ASSERT_TRUE(RunTool("pdftotext " + Quoted(pdf_) + " -", text));
    for (const TextLine& line : kText) {
        // The search string has no line break, so each drawn line must also come back as one
        // unbroken line.
        EXPECT_NE(text.find(line.text), std::string::npos) << line.text << "\nin:\n" << text;
    }
    // The formula's letters are text too: the sum's limits and its terms.
    for (const char* part : {"k", "n", "a", "f", "y"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
}

TEST_F(PrintedDocumentTest, FontsAreEmbeddedAndNoPictureStandsForText) {
    std::string fonts;
    ASSERT_TRUE(RunTool("pdffonts " + Quoted(pdf_), fonts));
    const std::vector<std::string> table = Lines(fonts);
    // pdffonts prints a heading and a row of dashes first, so three lines mean at least one font,
    // and the fonts start at index 2.
    ASSERT_GE(table.size(), 3u) << fonts;
    const size_t embedded = table[0].find("emb");
    ASSERT_NE(embedded, std::string::npos) << fonts;
    for (size_t i = 2; i < table.size(); ++i) {
        // The column is found by its heading, as the widths before it are pdffonts' own; "yes"
        // stands directly under "emb".
        EXPECT_EQ(table[i].substr(embedded, 3), "yes") << table[i];
    }

    std::string images;
    ASSERT_TRUE(RunTool("pdfimages -list " + Quoted(pdf_), images));
    EXPECT_EQ(Lines(images).size(), 2u) << "only the table's header expected:\n" << images;
}

TEST_F(PrintedDocumentTest, InkLiesWhereTheScreenPutsIt) {
    // Each page on screen, and the PDF page rendered at the screen's resolution without
    // smoothing, as a one-bit screen shows it.
    const std::string prefix = testsupport::TestOutputPath("printed-document-page");
    std::string ignored;
    // pdftoppm adds "-1.png" and "-2.png" to the prefix. From ten pages on it pads the numbers
    // with zeros, so the names built below would have to follow if kPages grew that far.
    ASSERT_TRUE(RunTool("pdftoppm -r " + std::to_string(kScreenDpi) + " -aa no -aaVector no -png " +
                            Quoted(pdf_) + " " + Quoted(prefix),
                        ignored));
    for (int page = 0; page < kPages; ++page) {
        const QImage printed(
            QString::fromStdString(prefix + "-" + std::to_string(page + 1) + ".png"));
        ASSERT_FALSE(printed.isNull()) << "page " << page + 1;
        // One pixel is allowed because a page size in points need not be a whole number of pixels.
        EXPECT_NEAR(printed.width(), pageWidth_, 1);
        EXPECT_NEAR(printed.height(), pageHeight_, 1);

        auto screen = std::make_shared<Bitmap>(pageWidth_, pageHeight_);
        RasterDeviceContext dc(screen);
        platformtest::SampleFormula formula;
        // The same function draws the page here as on the printer, so a difference in the ink
        // comes from the device and not from the layout.
        DrawPage(dc, page, formula);
        QImage(screen->Data(), screen->Width(), screen->Height(), screen->BytesPerLine(),
               QImage::Format_RGB32)
            .save(QString::fromStdString(prefix + "-" + std::to_string(page + 1) + "-screen.png"));

        for (const Line& line : lines_) {
            if (line.page != page) continue;
            // Spans the full page width, so ink that strayed sideways still counts and moves the
            // box's edges.
            const RECT band{0, line.top, pageWidth_, line.top + line.height};
            const Piece want = InkIn(*screen, band).Box();
            const Piece got = InkIn(printed, band).Box();
            const std::string what = line.text.empty() ? "the formula" : line.text;
            // Makes sure that the screen has ink to compare with; a blank band would say nothing
            // about the printed one.
            ASSERT_GT(want.Width(), 0) << what;
            EXPECT_NEAR(got.left, want.left, 1) << what;
            EXPECT_NEAR(got.right, want.right, 1) << what;
            EXPECT_NEAR(got.top, want.top, 1) << what;
            EXPECT_NEAR(got.bottom, want.bottom, 1) << what;
        }
    }
}

}  // namespace
