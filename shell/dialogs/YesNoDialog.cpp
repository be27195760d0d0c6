/*
 * Builds a Yes and No question from the parts of QuestionDialog. One constructor makes a finished,
 * fitted dialog; the other takes a derived class's template and stops once the column is built, so
 * that class adds its own rows and then calls FitToContent itself.
 */
#include "shell/dialogs/YesNoDialog.h"

#include <QLabel>
#include <QPushButton>

#include "shell/dialogs/QuestionDialogs.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

namespace {

// The plain question: the centred message over the two buttons.
constexpr QuestionDialog::Template kPlain{129, 42, {115, 13}, {50, 14}, true};

// The key is looked up only for an empty text, so a caller's own button text wins.
QString OrDefault(const std::u16string& text, const LanguageLoader& strings,
                  std::u16string_view key) {
    return ToQString(text.empty() ? strings.GetString(key) : text);
}

}  // namespace

YesNoDialog::YesNoDialog(const LanguageLoader& strings, const std::u16string& title,
                         const std::u16string& message, int extraHeight,
                         const std::u16string& yesText, const std::u16string& noText,
                         QWidget* parent)
    : QuestionDialog(parent),
      yes_(MakeButton("yes", OrDefault(yesText, strings, u"DialogYes"), kDialogYes)),
      no_(MakeButton("no", OrDefault(noText, strings, u"DialogNo"), kDialogNo)) {
    setWindowTitle(ToQString(title));
    // Enter answers Yes unless another button has the focus.
    yes_->setDefault(true);
    BuildColumn(kPlain, ToQString(message), {yes_, no_});
    FitToContent(kPlain.width, kPlain.height);
    // Comes after FitToContent, which sets the size anew; a negative value makes the dialog
    // shorter.
    if (extraHeight != 0) ResizeBy(extraHeight);
}

YesNoDialog::YesNoDialog(const Template& layout, const LanguageLoader& strings,
                         const std::u16string& title, const std::u16string& message,
                         QWidget* parent)
    : QuestionDialog(parent),
      yes_(MakeButton("yes", ToQString(strings.GetString(u"DialogYes")), kDialogYes)),
      no_(MakeButton("no", ToQString(strings.GetString(u"DialogNo")), kDialogNo)) {
    setWindowTitle(ToQString(title));
    yes_->setDefault(true);
    BuildColumn(layout, ToQString(message), {yes_, no_});
}
