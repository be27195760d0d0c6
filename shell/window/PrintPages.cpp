#include "shell/window/PrintPages.h"

#include <algorithm>
#include <memory>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "platform/DeviceContext.h"
#include "shell/window/PaintPageNumber.h"
#include "shell/window/PrintSheets.h"

namespace {

constexpr COLORREF kPrintedNumberText = 0x000000;
constexpr COLORREF kPrintedNumberBack = 0xFFFFFF;
// Into the first line of a page, below its top.
constexpr int kIntoPage = 6;

// An empty layout like the document's: its fonts, width, scale and page metrics, laid out once
// on the printer's context.
std::unique_ptr<Editor::Layout> MakePageLayout(Editor::Layout& root, DeviceContext& printer) {
    std::unique_ptr<Editor::Layout> page = root.MakeFragment();
    LOGFONTW textFont, formulaFont;
    COLORREF textColor = 0, formulaColor = 0;
    root.GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    page->Reset(&textFont, textColor, &formulaFont, formulaColor);
    page->SetWidth(root.GetWidth(), 1);
    page->SetScale(root.GetScale());
    int height = 0, gap = 0, top = 0, bottom = 0;
    root.GetPageMetrics(&height, &gap, &top, &bottom);
    page->SetPageMetrics(height, gap, top, bottom);
    page->RecalcAllWithObjects(&printer, 0, 0, 1);
    return page;
}

// A table cut by a page end is printed from its first row on this page to its last row on this
// page. Answers how far the drawing is raised: a table that goes on from the previous page
// starts without the paragraph line before it.
int TrimTablesAtPageEnds(const PrintSource& source, DeviceContext& printer, int page) {
    Editor::Layout& root = *source.root;
    const int64_t pitch = source.geometry.Pitch(source.pageGap);
    const int rtl = root.IsRightToLeft();
    const auto pageTop = [&](int n) {
        return static_cast<int>(std::min<int64_t>(root.GetY() + pitch * n + kIntoPage, INT32_MAX));
    };
    int caret = 0, anchor = 0;
    root.GetCaretElements(&caret, &anchor);
    int handled = 0;
    Editor::LayoutElement* last = root.GetElement(caret);
    Editor::LayoutElement* first = root.GetElement(anchor);
    // A row's last cell lies at the table's far edge (the right one, or the left one when the
    // table reads right to left), its first cell at the near edge.
    const auto farEdge = [rtl](Editor::LayoutElement* table) {
        return rtl ? table->GetX() + 1 : table->GetX() + table->GetWidth();
    };
    const auto nearEdge = [rtl](Editor::LayoutElement* table) {
        return rtl ? table->GetX() + table->GetWidth() : table->GetX() + 1;
    };
    if (caret == anchor && last->GetType() == Editor::kTableBlock) {
        // One table fills the page: from the end of its last row on this page back to the start
        // of its first.
        last->MoveToStart(0);
        last->HitTest(source.screenDC, farEdge(last), pageTop(page + 1), 0, rtl, 0, &handled);
        last->MoveCaretUp(&printer, 0, rtl);
        last->HitTest(source.screenDC, nearEdge(last), pageTop(page), 1, rtl, 0, &handled);
        return Editor::Text::GetBaseLinePitch();
    }
    if (last->GetType() == Editor::kTableBlock) {
        last->MoveToStart(0);
        last->HitTest(source.screenDC, farEdge(last), pageTop(page + 1), 1, rtl, 0, &handled);
        last->MoveCaretUp(&printer, 1, rtl);
    }
    if (first->GetType() != Editor::kTableBlock) return 0;
    first->MoveToEnd(0);
    first->HitTest(source.screenDC, nearEdge(first), pageTop(page), 1, rtl, 0, &handled);
    return Editor::Text::GetBaseLinePitch();
}

void PrintOnePage(const PrintSource& source, PrintSheets& sheets, int page) {
    Editor::Layout& root = *source.root;
    DeviceContext& printer = sheets.Context();
    const PageGeometry& g = source.geometry;
    std::unique_ptr<Editor::Layout> pageLayout = MakePageLayout(root, printer);

    root.CollapseSelection();
    root.MoveCaretToPage(source.screenDC, page + 1, 1);
    const int lift = TrimTablesAtPageEnds(source, printer, page);

    root.ResetObjectCursor();
    std::unique_ptr<Editor::Layout> content = root.MakeFragment();
    root.CopySelectedCells(content.get());
    Editor::FragmentInsertParams params;
    params.fragment = content.get();
    params.formulaInsertFlag = 1;
    params.conversionFlag = 1;
    pageLayout->InsertFragment(params);

    pageLayout->Recalc(&printer, g.marginLeftPx, g.marginTopPx, 1);
    pageLayout->CollapseSelection();
    pageLayout->SetOrigin(source.screenDC, g.marginLeftPx, g.marginTopPx, 0);
    const int pitch = g.Pitch(source.pageGap);
    Editor::Layout::DrawProgress progress;
    pageLayout->Draw(&printer, g.marginLeftPx, g.marginTopPx - lift, pitch - g.marginTopPx, pitch,
                     0, 1, 1, &progress, 0, nullptr);
    if (source.pageNumbers) {
        DrawPageNumber(printer, g.pageWidthPx / 2 - g.pageNumberWidth / 2,
                       g.pageHeightPx - g.marginBottomPx / 2,
                       source.screenDC->GetDeviceCaps(LOGPIXELSY) / 60.0, kPrintedNumberText,
                       kPrintedNumberBack, page + 1);
    }
}

}  // namespace

int PrintDocumentPages(const PrintSource& source, PrintSheets& sheets, int firstPage,
                       int lastPage) {
    Editor::Layout& root = *source.root;
    sheets.Context().SetBkMode(TRANSPARENT);
    firstPage = std::max(firstPage, 1);
    root.MoveToStart(1);
    root.MoveCaretToPage(source.screenDC, firstPage - 1, 0);
    int printed = 0;
    for (int page = firstPage - 1; page < lastPage; ++page) {
        if (!sheets.StartPage()) break;
        PrintOnePage(source, sheets, page);
        if (!sheets.EndPage()) break;
        ++printed;
    }
    root.MoveToStart(1);
    root.CollapseSelection();
    return printed;
}
