#pragma once

#include <QRect>
#include <QSize>

class QDialog;
class QFont;
class QWidget;

// A place in a dialog template, in dialog units.
struct DialogRect {
    int x;
    int y;
    int width;
    int height;
};

// Dialog templates are laid out in dialog units of the dialog's font: a quarter of its average
// character width across, an eighth of its height down. A template gives the least a dialog
// takes: its texts in the desktop's font may need more.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    QRect PixelsOf(const DialogRect& units) const;
    QSize PixelsOf(int widthUnits, int heightUnits) const;

private:
    int charWidth_;
    int charHeight_;
};

// The width a window needs to show its whole title on its title bar: the text in the bar's
// bold font and room for the bar's icon and buttons.
int TitleWidth(const QWidget& window);

// Sizes a dialog by its content: at least the template's size in the dialog's own units, as wide
// as its title needs and as its layout would have it, and as tall as its layout's content is at
// that width (word-wrapped texts included). That size is also its least.
void FitDialogToContent(QDialog& dialog, const QSize& templateUnits);
