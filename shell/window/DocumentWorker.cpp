#include "shell/window/DocumentWorker.h"

#include <QMetaObject>
#include <thread>

#include "shell/dialogs/ProgressDialog.h"

namespace {

constexpr int kFullBar = 100;
constexpr int kFillStep = 11;

}  // namespace

void WorkerProgress::SetRange(int low, int high) {
    QMetaObject::invokeMethod(
        &dialog_, [dialog = &dialog_, low, high] { dialog->SetRange(low, high); },
        Qt::QueuedConnection);
}

void WorkerProgress::SetPosition(int position) {
    QMetaObject::invokeMethod(
        &dialog_, [dialog = &dialog_, position] { dialog->SetPosition(position); },
        Qt::QueuedConnection);
}

void WorkerProgress::FillBeforeWork() {
    SetRange(0, kFullBar);
    for (int position = 1; position <= kFullBar; position += kFillStep) SetPosition(position);
}

int RunWithProgress(ProgressDialog& dialog, const std::function<int(WorkerProgress&)>& work) {
    WorkerProgress progress(dialog);
    const QMetaObject::Connection cancel =
        QObject::connect(&dialog, &QDialog::rejected, &dialog, [&progress, &dialog] {
            if (dialog.IsCancelled()) progress.cancelled_.store(true);
        });
    int result = 0;
    // The close is queued behind every progress call, so the dialog has shown them all before it
    // ends, and it reaches a dialog that is already running its modal loop.
    std::thread worker([&] {
        result = work(progress);
        QMetaObject::invokeMethod(&dialog, &ProgressDialog::CloseFromWorker, Qt::QueuedConnection);
    });
    dialog.exec();
    worker.join();
    QObject::disconnect(cancel);
    return result;
}
