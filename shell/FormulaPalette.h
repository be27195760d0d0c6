#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <vector>

#include "shell/ToolbarTable.h"

class QAction;

// A drop-down palette: a small floating tool window over the main window, its buttons in the
// rows its table gives, hidden until a toolbar button shows it and open until the user closes
// it. The first time it is shown it floats by its anchor item.
class FormulaPalette : public QWidget {
    Q_OBJECT

public:
    // buttons: the palette's button actions in order (MakeButtonActions).
    FormulaPalette(QWidget& owner, const ToolbarSpec& palette,
                   const std::vector<QAction*>& buttons);

    int Resource() const { return resource_; }
    int Columns() const { return columns_; }
    // Shows and raises it, placed by the anchor's rectangle on the screen when it has not been
    // shown before.
    void ShowBy(const QRect& anchorOnScreen);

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
