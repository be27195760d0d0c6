#include <gtest/gtest.h>

#include <QFile>
#include <QPdfWriter>

#include "platform/PrinterDeviceContext.h"
#include "support/TestOutput.h"

namespace {

TEST(PrinterDeviceContextTest, RasterOperationsWorkOnPagesAndReachThePdf) {
    const QString path = QString::fromStdString(testsupport::TestOutputPath("printer.pdf"));
    QFile::remove(path);
    {
        QPdfWriter pdf(path);
        pdf.setResolution(150);
        PrinterDeviceContext dc(pdf);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 150);
        EXPECT_GT(dc.GetDeviceCaps(HORZRES), 1000);  // an A4 or Letter page at 150 dpi
        ASSERT_TRUE(dc.StartDoc());
        for (int page = 0; page < 2; ++page) {
            ASSERT_TRUE(dc.StartPage());
            dc.FillSolidRect(RECT{100, 100, 200, 200}, RGB(0, 0, 255));
            dc.InvertRect(RECT{150, 150, 250, 250});
            // Raster operations are kept on a printer page.
            EXPECT_EQ(dc.GetPixel(160, 160), RGB(255, 255, 0));
            EXPECT_EQ(dc.GetPixel(210, 210), RGB(0, 0, 0));
            ASSERT_TRUE(dc.EndPage());
        }
        ASSERT_TRUE(dc.EndDoc());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_TRUE(data.startsWith("%PDF"));
    EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type /Page "), 2) << "two pages expected";
    // The fill is a shape; only what the inversion changed is a picture, one on each page, and
    // it is kept without loss.
    EXPECT_EQ(data.count("/Subtype /Image"), 2);
    EXPECT_EQ(data.count("/DCTDecode"), 0);
}

}  // namespace
