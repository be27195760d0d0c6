#include "shell/dialogs/DialogFocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool IsDialog(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Dialog || type == Qt::Sheet);
}

}  // namespace

DialogFocusReturn::DialogFocusReturn(QWidget& mainWindow)
    : QObject(&mainWindow), mainWindow_(mainWindow) {
    QApplication::instance()->installEventFilter(this);
}

QWidget* DialogFocusReturn::OwnerOf(const QWidget& dialog) {
    if (dialog.parentWidget()) return dialog.parentWidget()->window();
    const auto found = openedFrom_.find(&dialog);
    QWidget* owner = found != openedFrom_.end() ? found->second.data() : nullptr;
    if (found != openedFrom_.end()) openedFrom_.erase(found);
    return owner && owner->isVisible() ? owner : &mainWindow_;
}

bool DialogFocusReturn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType()) return false;
    const auto* dialog = static_cast<QWidget*>(watched);
    if (!IsDialog(*dialog)) return false;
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
    owner->activateWindow();
    return false;
}
