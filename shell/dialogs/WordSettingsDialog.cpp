#include "shell/dialogs/WordSettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "shell/dialogs/DialogButtons.h"
#include "shell/dialogs/DialogUnits.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

namespace {

// The size of the dialog's template, in dialog units: the least it takes.
constexpr QSize kTemplateSize(227, 118);

}  // namespace

WordSettingsDialog::WordSettingsDialog(const LanguageLoader& strings, QWidget* parent)
    : QDialog(parent) {
    auto text = [&](std::u16string_view key) { return ToQString(strings.GetString(key)); };
    setWindowTitle(text(u"ConvertToWordDialog"));
    auto* intro = new QLabel(text(u"WordSettingsIntro"), this);
    intro->setWordWrap(true);
    auto* label = new QLabel(text(u"ConvertedTo"), this);
    label->setAlignment(Qt::AlignCenter);
    box_ = new QComboBox(this);
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->insertItem(kWordFields, text(u"WordFields"));
    box_->insertItem(kPictures, text(u"Images"));
    box_->setCurrentIndex(kWordFields);
    QDialogButtonBox* buttons = MakeDialogButtons(*this, strings, u"Convert", u"Cancel");
    auto* grid = new QGridLayout(this);
    grid->addWidget(intro, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(box_, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    FitDialogToContent(*this, kTemplateSize);
}

void WordSettingsDialog::accept() {
    // The entry whose text the box shows; a typed text that matches none is no choice.
    choice_ = box_->findText(box_->currentText(), Qt::MatchExactly);
    QDialog::accept();
}
