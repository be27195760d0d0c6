/*
 * Gathers layout, device context and page geometry into one source for the page printer, and
 * answers 0 sheets unless the layout is idle and up to date.
 */
#include "platform/RasterDeviceContext.h"
#include "shell/config/AppEnvironment.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/PrintPages.h"

int EditorWnd::PrintPages(PrintSheets& sheets, int firstPage, int lastPage) {
    if (busy_.load() || !layout_->IsUpToDate()) return 0;
    PrintSource source;
    source.root = layout_.get();
    source.screenDC = memoryDC_.get();
    source.geometry = geometry_;
    source.pageGap = pageSetup_.pageGap;
    source.pageNumbers = environment_ ? environment_->GetPrintPageNumbers() : 1;
    const int printed = PrintDocumentPages(source, sheets, firstPage, lastPage);
    // Printing has moved the caret, so the view is painted again.
    viewport()->update();
    return printed;
}
