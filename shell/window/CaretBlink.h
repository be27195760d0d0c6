#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// The caret's blink at the desktop's cursor flash time: shown for half of it, hidden for the
// other half; a flash time of 0 (the desktop's "do not blink") keeps it shown. A caret that
// moves, or a window that gets the focus, shows it at once and starts the period afresh.
class CaretBlink : public QObject {
public:
    // repaint is asked to paint the caret again whenever it shows or hides.
    CaretBlink(QObject* parent, std::function<void()> repaint);

    bool IsShown() const { return shown_; }
    // The caret moved or the window got the focus.
    void Restart();
    // The window lost the focus: no caret to blink.
    void Stop();

private:
    void Toggle();
    void SetFlashTime(int milliseconds);

    QTimer timer_;
    std::function<void()> repaint_;
    bool shown_ = true;
    bool running_ = false;
};
