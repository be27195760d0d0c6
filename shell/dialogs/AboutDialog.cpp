/*
 * Builds a dialog on a two-column grid, with the icon beside the name line and the button row
 * spanning both columns below. The texts come from the language loader.
 */
#include "shell/dialogs/AboutDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

#include "shell/dialogs/DialogButtons.h"
#include "shell/dialogs/DialogUnits.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

namespace {

// The size of the dialog's template, in dialog units: the least it takes.
constexpr QSize kTemplateSize(215, 118);

constexpr int kIconSize = 32;

}  // namespace

AboutDialog::AboutDialog(const LanguageLoader& strings, const std::u16string& version,
                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(ToQString(strings.GetString(u"AboutDialogTitle")));
    auto* icon = new QLabel(this);
    // An application without a window icon gets the style's information icon.
    const QIcon programIcon = QApplication::windowIcon().isNull()
                                  ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(kIconSize, kIconSize));
    // The version is joined on directly, so a space between the two must come from the UI text.
    name_ = new QLabel(ToQString(strings.GetString(u"AboutDialogZEMEditor") + version), this);
    QDialogButtonBox* buttons = MakeDialogButtons(*this, strings, u"OK");
    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2, Qt::AlignRight);
    // Comes last, because it measures the window title and the layout set above.
    FitDialogToContent(*this, kTemplateSize);
}
