/*
 * Shows message boxes on the GUI thread, whichever thread asks. Both methods wrap their box in a
 * call for OnGuiThread, which returns only when the box is closed, so the calls can refer to the
 * caller's text and answer by reference.
 */
#include "shell/app/QtNoticeService.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Runs the call on the GUI thread, waiting for it when the caller is another thread.
template <typename Call>
void OnGuiThread(Call call) {
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to one's own thread would deadlock, so the GUI thread calls directly.
    if (!app || QThread::currentThread() == app->thread()) {
        call();
    } else {
        QMetaObject::invokeMethod(app, call, Qt::BlockingQueuedConnection);
    }
}

}  // namespace

void QtNoticeService::Notice(const std::u16string& text) {
    OnGuiThread([&] {
        QMessageBox box(QMessageBox::NoIcon, title_, ToQString(text), QMessageBox::Ok);
        box.exec();
    });
}

NoticeService::Answer QtNoticeService::Ask(const std::u16string& text, bool withCancel) {
    Answer answer = Answer::No;
    OnGuiThread([&] {
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
        if (withCancel) buttons |= QMessageBox::Cancel;
        QMessageBox box(QMessageBox::Question, title_, ToQString(text), buttons);
        const int result = box.exec();
        // Any result other than Yes or No becomes Cancel, whether or not a Cancel button was
        // shown.
        answer = result == QMessageBox::Yes  ? Answer::Yes
                 : result == QMessageBox::No ? Answer::No
                                             : Answer::Cancel;
    });
    return answer;
}
