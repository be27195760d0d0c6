/*
 * Builds the dialog for a question on the stack, runs it with DoModal and returns the constant of
 * the button that ended it.
 */
#include "shell/dialogs/QtQuestionDialogs.h"

#include "shell/dialogs/RestoreDialog.h"
#include "shell/dialogs/YesNoDialog.h"
#include "shell/dialogs/YesNoLaterDialog.h"

int QtQuestionDialogs::AskYesNo(const std::u16string& title, const std::u16string& message) {
    YesNoDialog dialog(strings_, title, message, 0, {}, {}, parent_);
    return dialog.DoModal();
}

int QtQuestionDialogs::AskYesNoLater(const std::u16string& title, const std::u16string& message) {
    YesNoLaterDialog dialog(strings_, title, message, parent_);
    return dialog.DoModal();
}

QuestionDialogs::RestoreAnswer QtQuestionDialogs::AskRestore(uint32_t steps) {
    RestoreDialog dialog(strings_, steps, parent_);
    RestoreAnswer answer;
    answer.result = dialog.DoModal();
    // The dialog object outlives its modal loop, so the choice can still be read; it is filled in
    // after No or a close too.
    answer.steps = dialog.GetStepsToReplay();
    answer.full = dialog.IsFullReplay();
    return answer;
}
