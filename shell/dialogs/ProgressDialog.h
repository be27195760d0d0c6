#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The small modal window shown while a worker saves, loads or lays out a document: a title, one
// line of text, a progress bar (0 to 100) and, for work that may be stopped, a Cancel button.
// The dialog does no work itself: the worker moves the bar and closes it through queued calls.
// Without a Cancel button the whole dialog takes no input, and neither Escape nor the title
// bar's button ends it.
class ProgressDialog : public QDialog {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString text;
        // The label of the Cancel button; used only when the dialog is cancellable.
        QString cancel;
    };

    ProgressDialog(const Texts& texts, bool showProgress, bool cancellable,
                   QWidget* parent = nullptr);

    QProgressBar& Bar() const { return *bar_; }
    QPushButton& CancelButton() const { return *cancel_; }
    bool IsCancellable() const { return cancellable_; }
    bool IsCancelled() const { return cancelled_; }

public slots:
    void SetRange(int low, int high);
    void SetPosition(int position);
    // The worker's end: the dialog closes whether or not it may be cancelled.
    void CloseFromWorker();
    void reject() override;

private:
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancellable_ = false;
    bool cancelled_ = false;
    bool closing_ = false;
};
