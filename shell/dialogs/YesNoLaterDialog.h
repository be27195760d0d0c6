#pragma once

#include <string>

#include "shell/dialogs/QuestionDialog.h"

class LanguageLoader;

// A modal question with Yes, No and Later; Later answers as Escape does.
class YesNoLaterDialog : public QuestionDialog {
    Q_OBJECT

public:
    YesNoLaterDialog(const LanguageLoader& strings, const std::u16string& title,
                     const std::u16string& message, QWidget* parent = nullptr);
};
