#pragma once

#include "shell/journal/JournalReplay.h"

class LanguageLoader;
class QuestionDialogs;

// The questions of a replay as the question dialogs ask them, with the UI texts, and its
// outcome as a notice.
class ReplayQuestions : public ReplayPrompts {
public:
    ReplayQuestions(QuestionDialogs& dialogs, const LanguageLoader& strings)
        : dialogs_(dialogs), strings_(strings) {}

    RestoreChoice AskRestore(int steps) override;
    bool AskKeepJournalAfterShortReplay() override;
    void ShowRestoreSuccess() override;
    Answer AskFullerRestoration() override;

private:
    QuestionDialogs& dialogs_;
    const LanguageLoader& strings_;
};
