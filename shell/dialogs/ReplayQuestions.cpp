/*
 * Translates between the replay's prompts and the question dialogs: step counts change between
 * signed and unsigned, and button constants become ReplayPrompts answers. The texts used here come
 * from the UI strings, apart from one fixed question, and success goes out through Notices()
 * rather than dialogs_.
 */
#include "shell/dialogs/ReplayQuestions.h"

#include <algorithm>
#include <climits>

#include "platform/NoticeService.h"
#include "shell/dialogs/QuestionDialogs.h"
#include "shell/language/LanguageLoader.h"

namespace {

constexpr char16_t kTitleKey[] = u"ZEMEditor";
// The program's own question, not one of the UI texts.
constexpr char16_t kFullerRestoration[] =
    u"Частичное восстановление прошло успешно. Запустить более полное восстановление?";

// Any result other than Yes or No, such as kDialogCancel, counts as closed.
ReplayPrompts::Answer AnswerOf(int result) {
    return result == kDialogYes  ? ReplayPrompts::Answer::kYes
           : result == kDialogNo ? ReplayPrompts::Answer::kNo
                                 : ReplayPrompts::Answer::kClosed;
}

}  // namespace

ReplayPrompts::RestoreChoice ReplayQuestions::AskRestore(int steps) {
    const QuestionDialogs::RestoreAnswer answer =
        dialogs_.AskRestore(static_cast<uint32_t>(std::max(steps, 0)));
    RestoreChoice choice;
    choice.answer = AnswerOf(answer.result);
    // Capped before the cast, since a uint32_t can exceed what an int holds.
    choice.steps = static_cast<int>(std::min<uint32_t>(answer.steps, INT_MAX));
    choice.full = answer.full;
    return choice;
}

bool ReplayQuestions::AskKeepJournalAfterShortReplay() {
    // Only No drops the journal; a question closed unanswered keeps it.
    return dialogs_.AskYesNo(strings_.GetString(kTitleKey),
                             strings_.GetString(u"RestoreWrongMessage")) != kDialogNo;
}

void ReplayQuestions::ShowRestoreSuccess() {
    Notices().Notice(strings_.GetString(u"RestoreSuccess"));
}

ReplayPrompts::Answer ReplayQuestions::AskFullerRestoration() {
    return AnswerOf(dialogs_.AskYesNo(strings_.GetString(kTitleKey), kFullerRestoration));
}
