#pragma once

#include <QWidget>
#include <memory>

#include "platform/GdiTypes.h"
#include "shell/search/SearchField.h"

class RasterDeviceContext;
class SearchFieldHost;

// The window of one field of the find and replace dialog: it paints the field's small document
// with a caret while it is the dialog's active field, turns keys, characters and the mouse into
// the field's edits, and offers the editing window's right-button menu for the field.
class SearchWnd : public QWidget {
    Q_OBJECT

public:
    SearchWnd(SearchFieldHost& dialog, Editor::Text* source, const FormulaNotation& notation,
              int rightToLeft, int switchKeyboardForFormulas, QWidget* parent);
    ~SearchWnd() override;

    SearchField& Field() { return field_; }
    // The device context of the field's picture, in which it measures.
    DeviceContext* MeasuringDC();
    // A command of the main window's accelerators or of the right-button menu.
    void RunCommand(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    SearchFieldHost& dialog_;
    SearchField field_;
    BitmapPtr picture_;
    std::unique_ptr<RasterDeviceContext> dc_;
    SearchField::Caret caret_;
    // The virtual key of the key event being handled.
    int keyDown_ = 0;
};
