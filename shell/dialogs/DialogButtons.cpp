/*
 * Builds a button row and wires its signals to the dialog, which also becomes its parent.
 */
#include "shell/dialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

QDialogButtonBox* MakeDialogButtons(QDialog& dialog, const LanguageLoader& strings,
                                    std::u16string_view okKey, std::u16string_view cancelKey) {
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(ToQString(strings.GetString(okKey)), QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    if (!cancelKey.empty()) {
        buttons->addButton(ToQString(strings.GetString(cancelKey)), QDialogButtonBox::RejectRole);
    }
    // QDialog::accept is virtual, so a dialog that overrides it, as FontDialog does to check the
    // size, gets the call here.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
