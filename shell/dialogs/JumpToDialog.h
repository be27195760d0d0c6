#pragma once

#include <QDialog>

class LanguageLoader;
class QLineEdit;

// The modeless dialog that asks for a page to jump to. Jump (or Enter) asks for the jump and
// leaves the dialog open; the main window's timer carries the request out and clears it. Close
// (the button, Escape or the close box) hides it and marks it closed; the main window, which
// owns it, forgets it at its next tick.
class JumpToDialog : public QDialog {
    Q_OBJECT

public:
    JumpToDialog(const LanguageLoader& strings, QWidget* parent);

    int IsJumpRequested() const { return jumpRequested_; }
    int GetPageNumber() const { return pageNumber_; }
    void SetJumpRequest(int request) { jumpRequested_ = request; }
    int IsClosed() const { return closed_; }

    QLineEdit* PageField() const { return page_; }

    // Jump.
    void accept() override;
    // Close.
    void reject() override;

private:
    QLineEdit* page_ = nullptr;
    int jumpRequested_ = 0;
    int pageNumber_ = 0;
    int closed_ = 0;
};
