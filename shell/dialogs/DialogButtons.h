#pragma once

#include <QDialogButtonBox>
#include <string_view>

class LanguageLoader;
class QDialog;

// A dialog's button row: the default button, labelled with the UI text of okKey, accepts; with a
// cancel key a second button rejects.
QDialogButtonBox* MakeDialogButtons(QDialog& dialog, const LanguageLoader& strings,
                                    std::u16string_view okKey, std::u16string_view cancelKey = {});
