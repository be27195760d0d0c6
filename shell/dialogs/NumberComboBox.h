#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QString>

// A drop-down list of the numbers from first to last in which typing picks the number typed:
// "2" picks 2 where the list's own search would go on to "20", and digits typed in quick
// succession (the desktop's keyboard input interval) make one number, "2" then "1" picking 21.
// A digit that would make a number the list lacks starts a new number. Open or closed, the list
// takes the digits alike.
class NumberComboBox : public QComboBox {
public:
    NumberComboBox(int first, int last, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The digits typed while the list is open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Picks the number a typed text adds to; false when the text is no digit.
    bool Type(const QString& text);

    QString typed_;
    QElapsedTimer sinceTyped_;
};
