#pragma once

#include <memory>

#include "platform/RasterDeviceContext.h"

class QPagedPaintDevice;
class QPainter;

// Printing and PDF output. Each page is drawn into a raster bitmap at the printer's resolution
// (capped), so that every raster operation the editor uses behaves exactly as on screen, and
// the finished page is handed to the printer or PDF writer.
class PrinterDeviceContext : public RasterDeviceContext {
public:
    static constexpr int kMaxDpi = 300;

    explicit PrinterDeviceContext(QPagedPaintDevice& device);
    ~PrinterDeviceContext() override;

    // As GDI's StartDoc, StartPage, EndPage and EndDoc; each answers false on failure.
    bool StartDoc();
    bool StartPage();
    bool EndPage();
    bool EndDoc();

    int GetDeviceCaps(int index) const override;

private:
    QPagedPaintDevice& device_;
    std::unique_ptr<QPainter> painter_;
    int dpi_;
    int pages_ = 0;
    bool inPage_ = false;
};
