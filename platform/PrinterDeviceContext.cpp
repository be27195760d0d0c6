/*
 * Runs a print job over one QPainter opened on the paged device: StartDoc, then StartPage and
 * EndPage for each page, then EndDoc. Between StartPage and EndPage the inherited drawing goes to
 * the page bitmap and also to the vector output, which paints on the device. The painter and the
 * in-page flag decide which calls are accepted, and a call out of order answers false.
 */
#include "platform/PrinterDeviceContext.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "platform/PainterVectorOutput.h"

namespace {

// A 1200 dpi device is drawn at 300, and StartDoc then scales by 1200 / 300 = 4.
int ChooseDpi(const QPagedPaintDevice& device) {
    return std::clamp(device.logicalDpiX(), 72, PrinterDeviceContext::kMaxDpi);
}

}  // namespace

PrinterDeviceContext::PrinterDeviceContext(QPagedPaintDevice& device)
    : device_(device), dpi_(ChooseDpi(device)) {
    SetResolution(dpi_);
    const QRect page = device_.pageLayout().paintRectPixels(dpi_);
    SelectBitmap(std::make_shared<Bitmap>(std::max(1, page.width()), std::max(1, page.height())));
}

PrinterDeviceContext::~PrinterDeviceContext() {
    if (painter_) EndDoc();
}

bool PrinterDeviceContext::StartDoc() {
    if (painter_) return false;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&device_)) {
        painter_.reset();
        return false;
    }
    // Pictures keep every pixel: a raster operation's result is exact, never recompressed.
    painter_->setRenderHint(QPainter::LosslessImageRendering, true);
    // The context's pixels, on the device's.
    painter_->scale(static_cast<double>(device_.logicalDpiX()) / dpi_,
                    static_cast<double>(device_.logicalDpiY()) / dpi_);
    vectors_ = std::make_unique<PainterVectorOutput>(*painter_);
    pages_ = 0;
    return true;
}

bool PrinterDeviceContext::StartPage() {
    if (!painter_ || inPage_) return false;
    // The painter's begin has already opened the first page, so only later pages ask for a new
    // one.
    if (pages_ > 0 && !device_.newPage()) return false;
    GetBitmap()->Fill(RGB(255, 255, 255));
    SetVectorOutput(vectors_.get());
    inPage_ = true;
    return true;
}

bool PrinterDeviceContext::EndPage() {
    if (!painter_ || !inPage_) return false;
    vectors_->Flush();
    SetVectorOutput(nullptr);
    inPage_ = false;
    ++pages_;
    return true;
}

bool PrinterDeviceContext::EndDoc() {
    if (!painter_) return false;
    if (inPage_) EndPage();
    // The vector output holds a reference to the painter and must go before it.
    vectors_.reset();
    const bool ok = painter_->end();
    painter_.reset();
    return ok;
}

int PrinterDeviceContext::GetDeviceCaps(int index) const {
    switch (index) {
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY:
            return 0;
        case TECHNOLOGY:
            return DT_RASPRINTER;
        default:
            return RasterDeviceContext::GetDeviceCaps(index);
    }
}
