/*
 * Takes a print job from the dialog to the closed document. RunPrintCommand has the dialog service
 * choose printer and pages, then opens the job and lets the window print onto its sheets. The
 * resolution depends on the page layout chosen in the dialog, so it is worked out afterwards, and
 * it is set before the device context is made.
 */
#include "shell/window/PrintCommand.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "platform/PrinterDeviceContext.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/PrintSheets.h"

bool QtPrintDialogService::Choose(QPrinter& printer, int pageCount, int* firstPage, int* lastPage) {
    QPrintDialog dialog(&printer, parent_);
    // The page range is offered, a selection is not; copies and collation are the driver's.
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintToFile);
    dialog.setMinMax(1, pageCount);
    printer.setFromTo(1, pageCount);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (printer.printRange() == QPrinter::PageRange) {
        *firstPage = printer.fromPage();
        *lastPage = printer.toPage();
    } else {
        *firstPage = 1;
        *lastPage = pageCount;
    }
    return true;
}

int ScreenPageResolution(const QPageLayout& layout, int pageWidth, int pageHeight) {
    const QRectF area = layout.paintRect(QPageLayout::Inch);
    if (area.width() <= 0 || area.height() <= 0) return PrinterDeviceContext::kMaxDpi;
    // An 800 x 1100 page on 8 x 10 inches needs 100 and 110 dots per inch; the larger wins, since
    // at 100 the height would take 11 inches. Rounding up keeps the page inside the area.
    const double needed = std::max(pageWidth / area.width(), pageHeight / area.height());
    return std::clamp(static_cast<int>(std::ceil(needed)), 1, PrinterDeviceContext::kMaxDpi);
}

int RunPrintCommand(EditorWnd& window, PrintDialogService& dialog, QPrinter& printer) {
    const int pageCount = window.GetPageCount();
    int first = 1;
    int last = pageCount;
    if (!dialog.Choose(printer, pageCount, &first, &last)) return 0;
    first = std::clamp(first, 1, pageCount);
    // Bounded below by first, so pages 12 to 15 of a 10-page document become 10 to 10.
    last = std::clamp(last, first, pageCount);
    const PageGeometry& g = window.GetPageGeometry();
    printer.setResolution(
        ScreenPageResolution(printer.pageLayout(), g.pageWidthPx, g.pageHeightPx));
    printer.setDocName(QStringLiteral("test doc"));
    PrinterDeviceContext dc(printer);
    if (!dc.StartDoc()) return 0;
    PrinterSheets sheets(dc);
    const int printed = window.PrintPages(sheets, first, last);
    return dc.EndDoc() ? printed : 0;
}
