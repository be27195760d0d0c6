#pragma once

#include <memory>

#include "platform/RasterDeviceContext.h"

class PainterVectorOutput;
class QPagedPaintDevice;
class QPainter;

// Printing and PDF output. Text (as glyph runs of the screen's font files, at the screen's
// positions), lines, rectangles and fills reach the printer or PDF writer as vectors. Each page
// is also kept as a raster bitmap at the printer's resolution (capped), so that pixels can be read
// back and raster operations (inversion, XOR, transfers) behave exactly as on screen; only what
// they change goes out as a picture, without loss.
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
    std::unique_ptr<PainterVectorOutput> vectors_;
    int dpi_;
    int pages_ = 0;
    bool inPage_ = false;
};
