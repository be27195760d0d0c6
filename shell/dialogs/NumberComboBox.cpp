/*
 * Turns typed digits into a selection, joining quick ones into a longer number. Key presses on the
 * closed box and on its open list both end in Type(); what it declines goes on to the base class.
 */
#include "shell/dialogs/NumberComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

NumberComboBox::NumberComboBox(int first, int last, QWidget* parent) : QComboBox(parent) {
    for (int n = first; n <= last; ++n) addItem(QString::number(n));
    view()->installEventFilter(this);
}

bool NumberComboBox::Type(const QString& text) {
    if (text.size() != 1 || !text.front().isDigit()) return false;
    const bool following =
        sinceTyped_.isValid() && sinceTyped_.elapsed() < QApplication::keyboardInputInterval();
    typed_ = following ? typed_ + text : text;
    int index = findText(typed_);
    // In a list of 1 to 21, "2" then "5" finds no 25 and starts again with 5.
    if (index < 0) {
        typed_ = text;
        index = findText(typed_);
    }
    sinceTyped_.restart();
    if (index >= 0) {
        setCurrentIndex(index);
        // The open list marks its own row, so that is moved along.
        view()->setCurrentIndex(model()->index(index, modelColumn(), rootModelIndex()));
    }
    return true;
}

void NumberComboBox::keyPressEvent(QKeyEvent* event) {
    if (!Type(event->text())) QComboBox::keyPressEvent(event);
}

bool NumberComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress &&
        Type(static_cast<QKeyEvent*>(event)->text())) {
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
