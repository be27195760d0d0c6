#include "shell/dialogs/DialogFocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Asks again every tenth of a second, at most fifty times: a busy machine delivers the
// platform's answer late, and a window the user left for another program is not taken back
// after that.
constexpr int kAskAgainMs = 100;
constexpr int kMostAsks = 50;

bool IsDialog(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Dialog || type == Qt::Sheet);
}

}  // namespace

DialogFocusReturn::DialogFocusReturn(QWidget& mainWindow)
    : QObject(&mainWindow), mainWindow_(mainWindow) {
    again_.setInterval(kAskAgainMs);
    connect(&again_, &QTimer::timeout, this, [this] { AskAgain(); });
    QApplication::instance()->installEventFilter(this);
}

QWidget* DialogFocusReturn::OwnerOf(const QWidget& dialog) {
    if (dialog.parentWidget()) return dialog.parentWidget()->window();
    const auto found = openedFrom_.find(&dialog);
    QWidget* owner = found != openedFrom_.end() ? found->second.data() : nullptr;
    if (found != openedFrom_.end()) openedFrom_.erase(found);
    return owner && owner->isVisible() ? owner : &mainWindow_;
}

void DialogFocusReturn::GiveBack(QWidget& owner) {
    returningTo_ = &owner;
    asksLeft_ = kMostAsks;
    owner.activateWindow();
    again_.start();
}

void DialogFocusReturn::AskAgain() {
    QWidget* active = QApplication::activeWindow();
    // Done when the window has the keyboard, when another one has it, or when the window went.
    if (!returningTo_ || !returningTo_->isVisible() || active != nullptr || asksLeft_-- <= 0) {
        returningTo_ = nullptr;
        again_.stop();
        return;
    }
    returningTo_->activateWindow();
}

bool DialogFocusReturn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType()) return false;
    const auto* widget = static_cast<QWidget*>(watched);
    // A window that opens is where the user went: asking for the old one would take it away.
    if (type == QEvent::Show && widget->isWindow() && widget != returningTo_) {
        returningTo_ = nullptr;
        again_.stop();
    }
    if (!IsDialog(*widget)) return false;
    const QWidget* dialog = widget;
    QWidget* active = QApplication::activeWindow();
    if (type == QEvent::Show) {
        if (!dialog->parentWidget() && active && active != dialog) openedFrom_[dialog] = active;
        return false;
    }
    QWidget* owner = OwnerOf(*dialog);
    if (owner == dialog || !owner->isVisible()) return false;
    // Only the window that had the keyboard hands it on: a dialog hidden behind another
    // window the user is working in takes nothing from it.
    if (active != nullptr && active != dialog) return false;
    GiveBack(*owner);
    return false;
}
