/*
 * A timer flips the caret's visibility and asks for a repaint, while changes of the desktop's
 * flash time reset its interval.
 */
#include "shell/window/CaretBlink.h"

#include <QGuiApplication>
#include <QStyleHints>

CaretBlink::CaretBlink(QObject* parent, std::function<void()> repaint)
    : QObject(parent), repaint_(std::move(repaint)) {
    connect(&timer_, &QTimer::timeout, this, &CaretBlink::Toggle);
    QStyleHints* hints = QGuiApplication::styleHints();
    connect(hints, &QStyleHints::cursorFlashTimeChanged, this, &CaretBlink::SetFlashTime);
    SetFlashTime(hints->cursorFlashTime());
}

void CaretBlink::SetFlashTime(int milliseconds) {
    // 1000 gives 500 ms per phase; 0 gives 0, which Restart takes as no blinking.
    timer_.setInterval(milliseconds / 2);
    if (running_) Restart();
}

void CaretBlink::Restart() {
    running_ = true;
    const bool wasShown = shown_;
    shown_ = true;
    if (timer_.interval() > 0) {
        timer_.start();
    } else {
        timer_.stop();
    }
    if (!wasShown) repaint_();
}

void CaretBlink::Stop() {
    running_ = false;
    timer_.stop();
    // Left as shown, so the next Restart asks for no repaint.
    shown_ = true;
}

void CaretBlink::Toggle() {
    shown_ = !shown_;
    repaint_();
}
