#pragma once

#include <QObject>
#include <QPointer>
#include <map>

class QWidget;

// Gives the keyboard back to the window a dialog belongs to when the dialog closes: its parent's
// window, or for a message box without a parent the window that was active when it opened (the
// main window when none was). A window manager does this for its transient windows; without one
// (a bare X server, as the editor runs under Xvfb) the focus falls to the root window and no
// window of the program is active, so typed letters may still arrive but no shortcut fires
// until the user clicks.
class DialogFocusReturn : public QObject {
public:
    explicit DialogFocusReturn(QWidget& mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* OwnerOf(const QWidget& dialog);

    QWidget& mainWindow_;
    std::map<const QWidget*, QPointer<QWidget>> openedFrom_;
};
