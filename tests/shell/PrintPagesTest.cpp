#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "EditorWndFixture.h"
#include "platform/RecordingDeviceContext.h"
#include "shell/PaintPageNumber.h"
#include "shell/PrintCommand.h"
#include "shell/PrintPages.h"
#include "shell/PrintSheets.h"
#include "support/DocumentPrinter.h"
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

}  // namespace
