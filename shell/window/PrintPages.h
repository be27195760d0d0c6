#pragma once

#include "shell/window/PageGeometry.h"

class DeviceContext;
class PrintSheets;

namespace Editor {
class Layout;
}

// What printing needs of the editing window: its page geometry, the gap, the context the
// document is laid out on for the screen, and whether page numbers are printed.
struct PrintSource {
    Editor::Layout* root = nullptr;
    DeviceContext* screenDC = nullptr;
    PageGeometry geometry;
    int pageGap = 10;
    int pageNumbers = 1;
};

// Prints pages firstPage to lastPage (counted from 1): each page's content is copied out of the
// document into a layout of its own, laid out on the printer's context in screen pixels, and
// drawn, with its number in the middle of the bottom margin when asked. Afterwards the
// document's caret stands at its start. Answers the number of sheets printed.
int PrintDocumentPages(const PrintSource& source, PrintSheets& sheets, int firstPage, int lastPage);
