#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>

class QWidget;

// Gives the keyboard back to the window a dialog belongs to when the dialog closes: its parent's
// window, or for a message box without a parent the window that was active when it opened (the
// main window when none was). A window manager does this for its transient windows; without one
// (a bare X server, as the editor runs under Xvfb) the focus falls to the root window and no
// window of the program is active, so typed letters may still arrive but no shortcut fires
// until the user clicks.
//
// The platform's word that the closed dialog lost the keyboard may come after the request (on a
// busy machine, or when the X server drops a request older than its last focus change), and
// leave no window active: so it asks again until the window is active, for a bounded number of
// turns, and stops as soon as the user has moved on (another window has the keyboard, or a window
// opens).
class DialogFocusReturn : public QObject {
public:
    explicit DialogFocusReturn(QWidget& mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* OwnerOf(const QWidget& dialog);
    void GiveBack(QWidget& owner);
    void AskAgain();

    QWidget& mainWindow_;
    std::map<const QWidget*, QPointer<QWidget>> openedFrom_;
    QPointer<QWidget> returningTo_;
    int asksLeft_ = 0;
    QTimer again_;
};
