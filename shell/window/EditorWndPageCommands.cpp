#include <algorithm>

#include "platform/RasterDeviceContext.h"
#include "shell/dialogs/FormatDialogs.h"
#include "shell/window/EditorWnd.h"

// The page commands of the editing window: jumping to a page and the page setup.

namespace {

// Paper and margins that leave the page a body to lay text out in.
bool LeavesPageBody(const PageSetupValues& v) {
    const RECT& m = v.margins;
    if (v.paperWidth <= 0 || v.paperHeight <= 0) return false;
    if (m.left < 0 || m.top < 0 || m.right < 0 || m.bottom < 0) return false;
    return int64_t{m.left} + m.right < v.paperWidth && int64_t{m.top} + m.bottom < v.paperHeight;
}

}  // namespace

void EditorWnd::JumpToPage(int n) {
    if (busy_.load() || !layout_->IsUpToDate()) return;
    const int page = std::clamp(n, 1, std::max(GetPageCount(), 1)) - 1;
    layout_->MoveCaretToPage(memoryDC_.get(), page, 0);
    setFocus();
    RequestScrollToCaret();
    viewport()->update();
}

bool EditorWnd::PageSetupDialog(FormatDialogs& dialogs) {
    if (busy_.load()) return false;
    PageSetupValues values{pageSetup_.paperWidth, pageSetup_.paperHeight, GetMargins()};
    if (!dialogs.SetUpPage(values) || !LeavesPageBody(values)) return false;
    Editor::PageSetup page = pageSetup_;
    page.SetPaperSize(values.paperWidth, values.paperHeight);
    page.SetMargins(values.margins.left, values.margins.top, values.margins.right,
                    values.margins.bottom);
    ApplyPageSetup(page);
    return true;
}

void EditorWnd::ApplyPageSetup(const Editor::PageSetup& page) {
    if (busy_.load()) return;
    SetPaperSize(page.paperWidth, page.paperHeight);
    SetMargins(RECT{page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin});
    // Paragraphs take the new width and tables as much of it as they had of the old one, so
    // that a wider margin keeps a table on the page. No undo step and no move of the view: the
    // page offset and the scroll position stay.
    UpdatePageGeometry(1);
    layout_->SetRecalcEnabled(1);
    // Laid out again at once, as a new document is.
    layout_->RecalcAllWithObjects(memoryDC_.get(), pageOffsetX_ + geometry_.marginLeftPx,
                                  geometry_.marginTopPx - scrollY_, 0);
    viewport()->update();
}
