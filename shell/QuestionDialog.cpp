/*
 * Starts with kDialogCancel and lets Answer replace it before accept(), so a plain close reports
 * Cancel.
 */
#include "shell/QuestionDialog.h"

#include "shell/QuestionDialogs.h"

QuestionDialog::QuestionDialog(QWidget* parent) : QDialog(parent), result_(kDialogCancel) {
    setModal(true);
}

int QuestionDialog::DoModal() {
    exec();
    return result_;
}

void QuestionDialog::Answer(int result) {
    result_ = result;
    accept();
}
