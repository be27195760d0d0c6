#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

#include "shell/commands/ToolbarTable.h"

class QAction;
class QToolBar;

// A drop-down palette: a small floating tool window over the main window, its buttons in the
// rows its table gives, hidden until a toolbar button shows it and open until the user closes
// it. It is placed the first time it is shown and keeps its place after that.
class FormulaPalette : public QWidget {
    Q_OBJECT

public:
    // buttons: the palette's button actions in order (MakeButtonActions).
    FormulaPalette(QWidget& owner, const ToolbarSpec& palette,
                   const std::vector<QAction*>& buttons);

    int Resource() const { return resource_; }
    int Columns() const { return columns_; }
    bool IsLower() const { return lower_; }
    bool IsPlaced() const { return placed_; }
    // Puts its frame's top left corner there, unless it was placed before.
    void Place(const QPoint& topLeft);
    // Shows and raises it where it is placed.
    void Show();

private:
    int resource_;
    bool lower_;
    int columns_;
    bool placed_ = false;
};

// Where a palette floats: its top left corner at the bottom right corner of its anchor item,
// a palette that goes lower further down by the anchor's height and 30 pixels.
QPoint PalettePosition(const QRect& anchorOnScreen, bool lower);
// The columns of a palette of that many buttons laid out in that many rows.
int PaletteColumns(int buttons, int rows);

// Top left corners for windows of these sizes (frames included) side by side: from start to
// the right, a gap apart, each row below the tallest window of the row before once the next
// window would pass the screen's right edge; every row starts at the same x, moved left as far
// as the widest window needs to stay on the screen.
std::vector<QPoint> SideBySide(const QPoint& start, const std::vector<QSize>& sizes,
                               const QRect& screen, int gap);

// Shows palettes that open together (the palettes of one toggle, or those reopened at start).
// Those never placed stand side by side from the first one's place by its anchor item (of the
// toolbar toolbarOf gives for a resource; the owner's corner when there is none), so that none
// hides another; those placed before keep their places.
void ShowPalettesTogether(const std::vector<FormulaPalette*>& palettes, const QWidget& owner,
                          const std::function<const QToolBar*(int resource)>& toolbarOf);
