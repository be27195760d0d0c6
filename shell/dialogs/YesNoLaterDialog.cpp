#include "shell/dialogs/YesNoLaterDialog.h"

#include <QPushButton>

#include "shell/dialogs/QuestionDialogs.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

namespace {

// The restore offer: the centred message over Yes, No and Later.
constexpr QuestionDialog::Template kOffer{186, 49, {172, 15}, {50, 14}, true};

}  // namespace

YesNoLaterDialog::YesNoLaterDialog(const LanguageLoader& strings, const std::u16string& title,
                                   const std::u16string& message, QWidget* parent)
    : QuestionDialog(parent) {
    setWindowTitle(ToQString(title));
    const auto text = [&](std::u16string_view key) { return ToQString(strings.GetString(key)); };
    QPushButton* yes = MakeButton("yes", text(u"DialogYes"), kDialogYes);
    yes->setDefault(true);
    // Later ends the dialog as Escape does, leaving kDialogCancel.
    BuildColumn(kOffer, ToQString(message),
                {yes, MakeButton("no", text(u"DialogNo"), kDialogNo),
                 MakeButton("later", text(u"DialogLater"), kDialogCancel)});
    FitToContent(kOffer.width, kOffer.height);
}
