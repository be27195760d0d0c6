#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "EditorWndFixture.h"
#include "document/flow/Table.h"
#include "pictures/ImageObject.h"
#include "platform/PrinterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"
#include "shell/window/PaintPageNumber.h"
#include "shell/window/PrintCommand.h"
#include "shell/window/PrintPages.h"
#include "shell/window/PrintSheets.h"
#include "support/DocumentPrinter.h"
#include "support/DocumentTypist.h"
#include "support/PlotKit.h"
#include "support/TestOutput.h"

namespace {

using editwndtest::WindowFixture;

// Sheets that log their brackets into the recording context's log.
class RecordedSheets : public PrintSheets {
public:
    DeviceContext& Context() override { return dc; }
    bool StartPage() override {
        ++started;
        dc.MoveTo(-1, -1);  // a mark in the log
        return true;
    }
    bool EndPage() override { return true; }

    RecordingDeviceContext dc{807, 1122};
    int started = 0;
};

// About three and a half pages of paragraphs.
std::string LongDocument() {
    std::string spec = "\"|";
    for (int i = 0; i < 200; ++i) {
        spec += "Paragraph " + std::to_string(i) + " of the printed document.\xC2\xB6";
    }
    return spec + "\"";
}

std::vector<std::string> PageNumbersIn(const RecordingDeviceContext& dc) {
    std::vector<std::string> numbers;
    for (const std::string& call : dc.Calls("TextOut")) {
        if (call.find("- ") != std::string::npos) numbers.push_back(call);
    }
    return numbers;
}

TEST(PrintPagesTest, RangeGetsItsSheetsAndNumbersAndTheCaretGoesToTheStart) {
    WindowFixture f;
    f.Fill(LongDocument());
    f.LayOut();
    ASSERT_TRUE(f.window->ComposeFrame());
    ASSERT_GE(f.window->GetPageCount(), 3);
    Editor::Layout& layout = f.window->GetLayout();
    layout.MoveToEnd(1);

    RecordedSheets sheets;
    EXPECT_EQ(f.window->PrintPages(sheets, 2, 3), 2);
    EXPECT_EQ(sheets.started, 2);
    const auto numbers = PageNumbersIn(sheets.dc);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_NE(numbers[0].find("- 2 -"), std::string::npos) << numbers[0];
    EXPECT_NE(numbers[1].find("- 3 -"), std::string::npos) << numbers[1];
    // Each sheet carries text.
    EXPECT_GT(sheets.dc.Calls("GlyphRunOut").size(), 20u);

    EXPECT_EQ(layout.GetCaretElement(), 0);
    EXPECT_FALSE(layout.HasSelection(1));
    EXPECT_EQ(documenttest::PrintLayout(layout).substr(0, 2), "\"|");
}

TEST(PrintPagesTest, NoNumbersWhenTheFlagIsCleared) {
    WindowFixture f;
    f.Fill(LongDocument());
    f.LayOut();
    ASSERT_TRUE(f.window->ComposeFrame());
    PrintSource source;
    source.root = &f.window->GetLayout();
    source.screenDC = f.window->GetMemoryDC();
    source.geometry = f.window->GetPageGeometry();
    source.pageNumbers = 0;
    RecordedSheets sheets;
    EXPECT_EQ(PrintDocumentPages(source, sheets, 1, 2), 2);
    EXPECT_TRUE(PageNumbersIn(sheets.dc).empty());
}

// A table that runs over three pages is printed a part on each sheet, each part starting with
// the first row of its page.
TEST(PrintPagesTest, TableAcrossPagesIsPrintedPartByPart) {
    WindowFixture f;
    std::string spec = "\"Before\" T2x30[";
    for (int row = 0; row < 30; ++row) {
        spec += (row ? "/" : "") + std::string("\"r") + std::to_string(row) + "\"/\"x\"";
    }
    f.Fill(spec + "] \"After|\"");
    f.LayOut();
    ASSERT_TRUE(f.window->ComposeFrame());
    ASSERT_EQ(f.window->GetPageCount(), 3);

    RecordedSheets sheets;
    EXPECT_EQ(f.window->PrintPages(sheets, 1, 3), 3);
    EXPECT_EQ(PageNumbersIn(sheets.dc).size(), 3u);
    // Every cell is printed once, the rows at page ends included: 60 cells, "Before", "After".
    EXPECT_EQ(sheets.dc.Calls("GlyphRunOut").size(), 62u);
    EXPECT_EQ(f.window->GetLayout().GetCaretElement(), 0);
}

TEST(PrintPagesTest, ScreenPageFillsThePrintableArea) {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    // 807 pixels over 8.27 inches: a little more than 96 dpi.
    EXPECT_EQ(ScreenPageResolution(a4, 807, 1122), 98);
    const QPageLayout margins(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                              QMarginsF(72, 72, 72, 72), QPageLayout::Point);
    EXPECT_EQ(ScreenPageResolution(margins, 807, 1122), 129);
}

// The dialog's answer without a dialog: print to a PDF file, pages first to last.
class ToPdf : public PrintDialogService {
public:
    ToPdf(std::string path, int first, int last)
        : path_(std::move(path)), first_(first), last_(last) {}
    bool Choose(QPrinter& printer, int pageCount, int* first, int* last) override {
        offered = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path_));
        printer.setPageSize(QPageSize(QPageSize::A4));
        *first = first_;
        *last = last_;
        return true;
    }
    int offered = 0;

private:
    std::string path_;
    int first_, last_;
};

// Dark pixels in the middle of the bottom margin of a rendered sheet: the page number.
QImage NumberArea(const QImage& sheet) {
    const int w = sheet.width(), h = sheet.height();
    return sheet.copy(w * 2 / 5, h * 93 / 100, w / 5, h * 6 / 100);
}

bool HasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) return true;
        }
    }
    return false;
}

TEST(PrintPagesTest, TwoPagesToPdf) {
    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    WindowFixture f;
    f.FillMixedDocument();
    Editor::Layout& layout = f.window->GetLayout();
    layout.MoveToEnd(1);
    for (int i = 0; i < 40; ++i) {
        int handled = 0;
        for (char16_t c : std::u16string(u"More lines to fill a second page")) {
            layout.TypeChar(c, 0, 0, 0, f.window->GetNotation(), nullptr);
        }
        layout.NewParagraph(&handled, 0, nullptr);
    }
    f.LayOut();
    ASSERT_TRUE(f.window->ComposeFrame());
    ASSERT_EQ(f.window->GetPageCount(), 2);

    const std::string pdf = testsupport::TestOutputPath("editwnd-two-pages.pdf");
    const std::string prefix = testsupport::TestOutputPath("editwnd-two-pages");
    for (const std::string& old : {pdf, prefix + "-1.png", prefix + "-2.png", prefix + "-3.png"}) {
        std::filesystem::remove(old);
    }
    ToPdf dialog(pdf, 1, 2);
    QPrinter printer(QPrinter::HighResolution);
    EXPECT_EQ(RunPrintCommand(*f.window, dialog, printer), 2);
    EXPECT_EQ(dialog.offered, 2);

    const std::string render = "pdftoppm -r 60 -png '" + pdf + "' '" + prefix + "'";
    ASSERT_EQ(std::system(render.c_str()), 0);
    const QImage first(QString::fromStdString(prefix + "-1.png"));
    const QImage second(QString::fromStdString(prefix + "-2.png"));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_FALSE(std::filesystem::exists(prefix + "-3.png"));
    // Both sheets carry a number, and not the same one.
    EXPECT_TRUE(HasInk(NumberArea(first)));
    EXPECT_TRUE(HasInk(NumberArea(second)));
    EXPECT_FALSE(NumberArea(first) == NumberArea(second));
    // And text at the top of the body.
    EXPECT_TRUE(HasInk(first.copy(0, first.height() / 10, first.width(), first.height() / 10)));
    EXPECT_TRUE(HasInk(second.copy(0, second.height() / 10, second.width(), second.height() / 10)));
}

// Sheets of a PDF printer set up as the print command sets it up, each kept as the printer's
// context drew it.
class KeptSheets : public PrintSheets {
public:
    KeptSheets(const std::string& path, const PageGeometry& g) : printer(QPrinter::HighResolution) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        printer.setResolution(
            ScreenPageResolution(printer.pageLayout(), g.pageWidthPx, g.pageHeightPx));
        dc = std::make_unique<PrinterDeviceContext>(printer);
        dc->StartDoc();
    }
    ~KeptSheets() override { dc->EndDoc(); }
    DeviceContext& Context() override { return *dc; }
    bool StartPage() override { return dc->StartPage(); }
    bool EndPage() override {
        kept.push_back(editwndtest::ToImage(*dc->GetBitmap()));
        return dc->EndPage();
    }

    QPrinter printer;
    std::unique_ptr<PrinterDeviceContext> dc;
    std::vector<QImage> kept;
};

// Text, plots of each point style and a sign chart as the solver sends them, a table and a
// picture, over three pages.
void FillPlotsTablesAndPictures(WindowFixture& f) {
    f.window->StartEmptyDocument();
    Editor::Layout& layout = f.window->GetLayout();
    shelltest::DocumentTypist typist(layout);
    const auto paragraphs = [&](int count) {
        for (int i = 0; i < count; ++i) {
            typist.Type("Paragraph " + std::to_string(i) +
                        " says what the figures show, in words enough to fill a line or two of "
                        "the page before the next figure comes.");
            typist.Enter();
        }
    };
    const char* titles[] = {"Dots:", "Bars, style 1:", "Bars, style 2:"};
    for (int style = 0; style < 3; ++style) {
        paragraphs(3);
        typist.Type(titles[style]);
        typist.Enter();
        auto plot = plottest::FullPlot(style, plottest::kSolverLabelHeight);
        for (const int x : {40, 60, 80}) {
            auto point = std::make_unique<Editor::GraphPoint>();
            point->x = x;
            point->y = x / 2 + 20;
            plot->Points().push_back(std::move(point));
        }
        layout.InsertObject(std::move(plot), nullptr);
        typist.Enter();
    }
    typist.Type("A sign chart:");
    typist.Enter();
    layout.InsertObject(plottest::SignChart(plottest::kSolverLabelHeight), nullptr);
    typist.Enter();
    paragraphs(2);
    layout.InsertTable(3, 4, layout.GetWidth(), 0, {});
    auto* table = static_cast<Editor::Table*>(layout.GetElement(layout.GetCaretElement()));
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            shelltest::DocumentTypist(*table->GetCell(column, row))
                .Type("cell " + std::to_string(row) + "." + std::to_string(column));
        }
    }
    layout.MoveToEnd(0);
    typist.Type("A picture: ");
    auto picture = std::make_unique<Editor::ImageObject>(u"", u"1");
    picture->CopyBitmapFrom(Bitmap(200, 150, editwndtest::kPictureColor));
    layout.InsertObject(std::move(picture), nullptr);
    typist.Enter();
    paragraphs(6);
    layout.MoveToStart(1);
    f.LayOut();
}

// Every sheet holds what the screen shows on its page, pixel for pixel: the same lines, broken
// into pages at the same places, and the same figures.
TEST(PrintPagesTest, SheetsShowThePagesAsTheScreenDoes) {
    WindowFixture f;
    FillPlotsTablesAndPictures(f);
    f.Shown();
    const int pages = f.window->GetPageCount();
    ASSERT_GE(pages, 3);
    const PageGeometry& g = f.window->GetPageGeometry();
    const int pitch = g.Pitch(f.window->GetPageSetup().pageGap);
    // A view that shows every page whole.
    f.window->resize(1000, pages * pitch + 40);
    const QImage screen = f.Shown();
    const int top = -f.window->GetScrollY();
    const int left = f.window->GetPageOffsetX();

    KeptSheets sheets(testsupport::TestOutputPath("printed-pages.pdf"), g);
    ASSERT_EQ(f.window->PrintPages(sheets, 1, pages), pages);
    ASSERT_EQ(sheets.kept.size(), static_cast<size_t>(pages));
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page + 1);
        // The body of the page: the page number stands in the bottom margin on paper and under
        // the page on the screen.
        const QRect body(0, 0, g.pageWidthPx, g.pageHeightPx - g.marginBottomPx);
        const QImage shown = screen.copy(body.translated(left, top + page * pitch));
        const QImage printed = sheets.kept[static_cast<size_t>(page)].copy(body);
        const std::string name = "printed-page-" + std::to_string(page + 1);
        shown.save(QString::fromStdString(testsupport::TestOutputPath(name + "-screen.png")));
        printed.save(QString::fromStdString(testsupport::TestOutputPath(name + "-sheet.png")));
        int differing = 0;
        for (int y = 0; y < body.height(); ++y) {
            for (int x = 0; x < body.width(); ++x)
                differing += shown.pixel(x, y) != printed.pixel(x, y);
        }
        EXPECT_EQ(differing, 0) << "see " << name << "-screen.png and -sheet.png";
    }
}

// A matrix and stretched brackets print as the screen shows them, and smooth: their curved ends
// reach the paper as curves, not as pictures of the screen's pixels, which print as blocks.
TEST(PrintPagesTest, BracketsPrintAsCurves) {
    if (std::system("command -v pdfimages > /dev/null 2>&1") != 0 ||
        std::system("command -v pdftoppm > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pdfimages or pdftoppm is not installed";
    }
    WindowFixture f;
    f.window->StartEmptyDocument();
    shelltest::DocumentTypist typist(f.window->GetLayout());
    typist.Type("A matrix ");
    ASSERT_TRUE(typist.Formula("A=<I:12:0:3:3>1<R>2<R>3<R>4<R>5<R>6<R>7<R>8<R>9"));
    typist.Type(" and a system ");
    ASSERT_TRUE(typist.Formula("<I:10>x+y=1<D>x-y=0<R>"));
    f.window->GetLayout().MoveToStart(1);
    f.LayOut();
    f.Shown();
    const std::string pdf = testsupport::TestOutputPath("printed-brackets.pdf");
    {
        KeptSheets sheets(pdf, f.window->GetPageGeometry());
        ASSERT_EQ(f.window->PrintPages(sheets, 1, 1), 1);
    }
    const std::string images = testsupport::TestOutputPath("printed-brackets-images.txt");
    ASSERT_EQ(std::system(("pdfimages -list '" + pdf + "' > '" + images + "'").c_str()), 0);
    std::ifstream listed(images);
    int lines = 0;
    for (std::string line; std::getline(listed, line);) ++lines;
    // The list's two heading lines, and no picture.
    EXPECT_EQ(lines, 2) << "see " << images;
    // For a person to look at: the page's top at 300 dpi.
    const std::string render = "pdftoppm -r 300 -png -singlefile -W 1500 -H 700 '" + pdf + "' '" +
                               testsupport::TestOutputPath("printed-brackets") + "'";
    EXPECT_EQ(std::system(render.c_str()), 0);
}

}  // namespace
