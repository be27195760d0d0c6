#pragma once

#include "shell/dialogs/QuestionDialogs.h"

class LanguageLoader;
class QWidget;

// The questions as the editor's own modal dialogs over the parent window.
class QtQuestionDialogs : public QuestionDialogs {
public:
    QtQuestionDialogs(const LanguageLoader& strings, QWidget* parent)
        : strings_(strings), parent_(parent) {}

    int AskYesNo(const std::u16string& title, const std::u16string& message) override;
    int AskYesNoLater(const std::u16string& title, const std::u16string& message) override;
    RestoreAnswer AskRestore(uint32_t steps) override;

private:
    const LanguageLoader& strings_;
    QWidget* parent_;
};
