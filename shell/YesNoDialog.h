#pragma once

#include <string>

#include "shell/DialogUnits.h"
#include "shell/QuestionDialog.h"

class LanguageLoader;
class QLabel;
class QPushButton;

// A modal question with Yes and No.
class YesNoDialog : public QuestionDialog {
    Q_OBJECT

public:
    // Empty button texts take the UI texts of "DialogYes" and "DialogNo". The dialog, its
    // message and the space above the buttons grow by extraHeight pixels.
    YesNoDialog(const LanguageLoader& strings, const std::u16string& title,
                const std::u16string& message, int extraHeight = 0,
                const std::u16string& yesText = {}, const std::u16string& noText = {},
                QWidget* parent = nullptr);

protected:
    // Where the message and the two buttons stand, in dialog units.
    struct Template {
        int width;
        int height;
        DialogRect message;
        DialogRect yes;
        DialogRect no;
        bool centredMessage;
    };
    YesNoDialog(const Template& layout, const LanguageLoader& strings, const std::u16string& title,
                const std::u16string& message, int extraHeight, const std::u16string& yesText,
                const std::u16string& noText, QWidget* parent);

    // Moves the message and the buttons down by dy pixels and grows the dialog as much (up and
    // shrinking for a negative dy); the message grows too when stretchMessage is set.
    void ShiftButtons(int dy, bool stretchMessage);
    void ResizeBy(int dy);

    QLabel* message_;
    QPushButton* yes_;
    QPushButton* no_;
};
