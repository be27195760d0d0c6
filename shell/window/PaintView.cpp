/*
 * Paints the page view and counts its pages. PaintView first runs LayOutView, which brings the
 * layout and header bars to the view's origin, and calls DrawView only if that succeeds; otherwise
 * it just fills the client area with the background. DrawView works from back to front,
 * background, pages, document, page number, and collects the page count, the caret's place and the
 * wish for another paint in a PaintOutcome. Both halves must be given the same placement, since
 * DrawView draws at the origin that LayOutView laid out for.
 */
#include "shell/window/PaintView.h"

#include <climits>

#include "document/flow/Layout.h"
#include "platform/DeviceContext.h"
#include "shell/config/AppEnvironment.h"
#include "shell/window/PageScrolling.h"
#include "shell/window/PaintPageNumber.h"
#include "shell/window/PaintTableHeaders.h"

namespace {

constexpr COLORREF kBackground = 0x808080;
constexpr COLORREF kPage = 0xFFFFFF;
constexpr COLORREF kScreenNumberText = 0xFFFFFF;
constexpr COLORREF kScreenNumberBack = 0x000000;

void WriteTiming(AppEnvironment* environment, std::u16string_view text) {
    if (environment) environment->WriteTimingLine(text);
}

// Only the pages that meet the view are filled.
void FillPages(DeviceContext& dc, const ViewPlacement& view) {
    const int64_t pitch = view.Pitch();
    const int height = view.geometry.pageHeightPx;
    int64_t top = -int64_t{view.scrollY};
    // Skips the pages that end above the view by rounding up to whole pitches. With a page height
    // of 1000, a pitch of 1010 and scrollY 2500, top starts at -2500, moves by (1500 + 1009) /
    // 1010 = 2 pitches and becomes -480, so the third page is the first one filled.
    if (pitch > 0 && top + height < 0) top += (-(top + height) + pitch - 1) / pitch * pitch;
    // A pitch of zero or less would never move top past the view's bottom, so the loop does not
    // start then.
    while (top < view.clientHeight && pitch > 0) {
        const RECT page{view.pageOffsetX, static_cast<int>(top),
                        view.pageOffsetX + view.geometry.pageWidthPx,
                        static_cast<int>(top) + height};
        dc.FillSolidRect(page, kPage);
        top += pitch;
    }
}

// White digits in the grey band under the first page the view's top reaches into.
void WriteScreenPageNumber(DeviceContext& dc, const ViewPlacement& view) {
    const PageGeometry& g = view.geometry;
    const int n = page_scrolling::FirstVisiblePageNumber(view.scrollY, view.Pitch());
    // Page n's bottom edge lies n page heights and n - 1 gaps down the document; the number goes a
    // quarter of the foot band below it.
    const int64_t y = int64_t{n} * g.pageHeightPx + int64_t{n - 1} * g.PageBreakGap(view.pageGap) +
                      g.pageFootBand / 4 - view.scrollY;
    // Keeps the narrowing to int below within range, with room left for adding text heights.
    if (y < INT_MIN / 2 || y > INT_MAX / 2) return;
    DrawPageNumber(dc, view.pageOffsetX + g.pageWidthPx / 2 - g.pageNumberWidth / 2,
                   static_cast<int>(y), dc.GetDeviceCaps(LOGPIXELSY) / 60.0, kScreenNumberText,
                   kScreenNumberBack, n);
}

}  // namespace

int CountPages(const Editor::Layout& layout, int marginTopPx, int scrollY) {
    return CountPagesOfHeight(layout, layout.GetTotalHeight(0), marginTopPx, scrollY);
}

int CountPagesOfHeight(const Editor::Layout& layout, int totalHeight, int marginTopPx,
                       int scrollY) {
    // The document's bottom edge in view coordinates, summed in 64 bits and capped at INT_MAX
    // before it is narrowed.
    const int64_t bottom = int64_t{totalHeight} + marginTopPx - scrollY;
    return layout.PageOfY(static_cast<int>(std::min<int64_t>(bottom, INT_MAX))) + 1;
}

bool LayOutView(Editor::Layout& layout, DeviceContext& dc, const ViewPlacement& view,
                TableHeaders* headers) {
    // A load or an initialisation is laying the document out: nothing to draw yet.
    if (!layout.IsUpToDate()) return false;
    const int x0 = view.OriginX();
    const int y0 = view.OriginY();
    layout.RecalcAllWithObjects(&dc, x0, y0, view.rightToLeft);
    // Must be read before Recalc, which may rebuild the lists and make them valid again; the
    // header bars would then not learn that their table pointers are out of date.
    const bool tablesWereInvalid = !layout.AreTableListsValid();
    // Lays out what changed since the last paint and moves every block to the view's origin.
    layout.Recalc(&dc, x0, y0, 0);
    layout.UpdateObjectSelection();
    const RECT client{0, 0, view.clientWidth, view.clientHeight};
    if (headers) headers->Update(layout, &dc, client, tablesWereInvalid);
    layout.ResetCaretCache();
    return true;
}

PaintOutcome DrawView(Editor::Layout& layout, DeviceContext& dc, const ViewPlacement& view,
                      AppEnvironment* environment) {
    PaintOutcome out;
    const RECT client{0, 0, view.clientWidth, view.clientHeight};
    dc.FillSolidRect(client, kBackground);
    out.keptFragmentPending = layout.HasKeptFragment() ? 1 : 0;
    FillPages(dc, view);
    // A sum over every block: taken once for the page count and the draw.
    const int totalHeight = layout.GetTotalHeight(0);
    out.pageCount =
        CountPagesOfHeight(layout, totalHeight, view.geometry.marginTopPx, view.scrollY);
    WriteTiming(environment, u"Begin draw");
    Editor::Layout::DrawProgress progress;
    if (!layout.Draw(&dc, view.OriginX(), view.OriginY(), totalHeight, view.clientHeight, 1, 0, 0,
                     &progress, 0, nullptr)) {
        // The pass goes on after an unfinished draw: the page number and caret are still handled
        // and drawn becomes true, so only repaintNeeded tells the caller.
        out.repaintNeeded = 1;
    }
    WriteTiming(environment, u"End draw");
    WriteScreenPageNumber(dc, view);
    // Runs after the drawing, so a change it reports shows only at the next paint.
    if (layout.AutoFitTables(0)) out.repaintNeeded = 1;

    layout.GetCaretRect(&dc, &out.caretX, &out.caretY, &out.caretHeight, &out.caretVisible);
    out.drawn = true;
    return out;
}

PaintOutcome PaintView(Editor::Layout& layout, DeviceContext& dc, const ViewPlacement& view,
                       TableHeaders* headers, AppEnvironment* environment) {
    if (!LayOutView(layout, dc, view, headers)) {
        dc.FillSolidRect(RECT{0, 0, view.clientWidth, view.clientHeight}, kBackground);
        // The page count and caret fields are all zero here, so a caller has to look at drawn
        // before using them.
        return PaintOutcome{};
    }
    return DrawView(layout, dc, view, environment);
}
