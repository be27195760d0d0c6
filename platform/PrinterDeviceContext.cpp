#include "platform/PrinterDeviceContext.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace {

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
    pages_ = 0;
    return true;
}

bool PrinterDeviceContext::StartPage() {
    if (!painter_ || inPage_) return false;
    if (pages_ > 0 && !device_.newPage()) return false;
    GetBitmap()->Fill(RGB(255, 255, 255));
    inPage_ = true;
    return true;
}

bool PrinterDeviceContext::EndPage() {
    if (!painter_ || !inPage_) return false;
    const Bitmap& page = *GetBitmap();
    const QImage image(page.Data(), page.Width(), page.Height(), page.BytesPerLine(),
                       QImage::Format_RGB32);
    const QRect target(0, 0, device_.width(), device_.height());
    painter_->drawImage(target, image);
    inPage_ = false;
    ++pages_;
    return true;
}

bool PrinterDeviceContext::EndDoc() {
    if (!painter_) return false;
    if (inPage_) EndPage();
    const bool ok = painter_->end();
    painter_.reset();
    return ok;
}

int PrinterDeviceContext::GetDeviceCaps(int index) const {
    switch (index) {
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY:
            return 0;
        default:
            return RasterDeviceContext::GetDeviceCaps(index);
    }
}
