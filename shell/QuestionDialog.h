#pragma once

#include <QDialog>

// A modal dialog that ends with a button and answers which: kDialogYes, kDialogNo, or
// kDialogCancel when it was closed without one (Later, Escape, the close box).
class QuestionDialog : public QDialog {
    Q_OBJECT

public:
    explicit QuestionDialog(QWidget* parent);

    // Runs the dialog modally and answers the button that ended it, not how the modal loop ended.
    int DoModal();
    int Result() const { return result_; }

protected:
    // A button that answers the question ends the dialog.
    void Answer(int result);

private:
    int result_;
};
