#pragma once

#include <string>

#include "shell/dialogs/QuestionDialog.h"

class LanguageLoader;

// A modal question with Yes and No.
class YesNoDialog : public QuestionDialog {
    Q_OBJECT

public:
    // Empty button texts take the UI texts of "DialogYes" and "DialogNo". The dialog and its
    // message grow by extraHeight pixels, the buttons move down as much.
    YesNoDialog(const LanguageLoader& strings, const std::u16string& title,
                const std::u16string& message, int extraHeight = 0,
                const std::u16string& yesText = {}, const std::u16string& noText = {},
                QWidget* parent = nullptr);

protected:
    // A dialog of its own template, which puts its own rows above the message and fits itself.
    YesNoDialog(const Template& layout, const LanguageLoader& strings, const std::u16string& title,
                const std::u16string& message, QWidget* parent);

    QPushButton* yes_;
    QPushButton* no_;
};
