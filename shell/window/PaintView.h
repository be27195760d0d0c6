#pragma once

#include "shell/window/PageGeometry.h"

class AppEnvironment;
class DeviceContext;
class TableHeaders;

namespace Editor {
class Layout;
}

// One paint of the page view, composed on a device context: what changed is laid out, the grey
// background and the white pages that meet the view are filled, the document is drawn, the page
// number under the first visible page is written, the header bars of the tables in view are made
// or placed, and the caret's place is read back.
struct ViewPlacement {
    PageGeometry geometry;
    int pageGap = 10;
    int pageOffsetX = 0;
    int scrollY = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int rightToLeft = 0;

    int Pitch() const { return geometry.Pitch(pageGap); }
    int OriginX() const { return pageOffsetX + geometry.marginLeftPx; }
    int OriginY() const { return geometry.marginTopPx - scrollY; }
};

struct PaintOutcome {
    // False when the layout was not up to date: nothing was drawn but the background.
    bool drawn = false;
    int repaintNeeded = 0;
    int keptFragmentPending = 0;
    int pageCount = 0;
    int caretX = 0;
    int caretY = 0;
    int caretHeight = 0;
    int caretVisible = 0;
};

// headers may be null (no bars); environment, when given, takes the timing lines.
PaintOutcome PaintView(Editor::Layout& layout, DeviceContext& dc, const ViewPlacement& view,
                       TableHeaders* headers, AppEnvironment* environment);
// The paint in its two halves, so that a window can see where the layout moved before it draws:
// the layout of what changed, the object selection, the header bars and the caret cache (false,
// and nothing done, when the layout is not up to date); then the drawing of the view.
bool LayOutView(Editor::Layout& layout, DeviceContext& dc, const ViewPlacement& view,
                TableHeaders* headers);
PaintOutcome DrawView(Editor::Layout& layout, DeviceContext& dc, const ViewPlacement& view,
                      AppEnvironment* environment);

// The number of page pitches that the document's height reaches into, with the layout's origin
// at marginTopPx - scrollY.
int CountPages(const Editor::Layout& layout, int marginTopPx, int scrollY);
// The same for a document of that height (the layout's total height, when already known).
int CountPagesOfHeight(const Editor::Layout& layout, int totalHeight, int marginTopPx, int scrollY);
