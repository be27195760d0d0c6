#pragma once

#include <QDialog>
#include <vector>

#include "shell/dialogs/DialogUnits.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

// A modal dialog that ends with a button and answers which: kDialogYes, kDialogNo, or
// kDialogCancel when it was closed without one (Later, Escape, the close box). Its content is a
// column: what a dialog puts first, its message, then its buttons in a centred row; it is as
// large as its content, at least its template's size.
class QuestionDialog : public QDialog {
    Q_OBJECT

public:
    explicit QuestionDialog(QWidget* parent);

    // Runs the dialog modally and answers the button that ended it, not how the modal loop ended.
    int DoModal();
    int Result() const { return result_; }

    // A dialog's template: its size and the least sizes of its message and of every button, in
    // dialog units, and whether the message is centred.
    struct Template {
        int width;
        int height;
        QSize message;
        QSize button;
        bool centredMessage;
    };

protected:
    // A button that answers the result; kDialogCancel ends the dialog as Escape does.
    QPushButton* MakeButton(const char* name, const QString& text, int result);
    // The message above the buttons, in the dialog's column.
    void BuildColumn(const Template& layout, const QString& message,
                     const std::vector<QPushButton*>& buttons);
    // Sizes the dialog by its content and the template and keeps it at that size.
    void FitToContent(int widthUnits, int heightUnits);
    // Makes the dialog dy pixels taller (shorter for a negative dy), at its bottom; the content
    // that may grow takes the difference (the message, unless something above it was grown).
    void ResizeBy(int dy);
    // A button that answers the question ends the dialog.
    void Answer(int result);

    QLabel* message_ = nullptr;
    QVBoxLayout* column_ = nullptr;

private:
    int result_;
};
