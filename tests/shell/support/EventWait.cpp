/*
 * Checks a condition between short runs of a nested event loop, about 10 ms each, until it holds
 * or more than two minutes have passed.
 */
#include "support/EventWait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace shelltest {

namespace {

constexpr qint64 kPatienceMs = 120000;
constexpr int kPauseMs = 10;

}  // namespace

bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > kPatienceMs) return false;
        QEventLoop pause;
        QTimer::singleShot(kPauseMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}

}  // namespace shelltest
