/*
 * Collects a page number and leaves it with a flag for the owner to poll. accept() only records
 * the request and does not call the base class, which would close the dialog; reject() does close
 * it and raises a second flag. Nothing here performs the jump or lowers the closed flag.
 */
#include "shell/dialogs/JumpToDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <cstdint>

#include "shell/dialogs/DialogNumbers.h"
#include "shell/dialogs/DialogUnits.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

namespace {

// The size of the dialog's template, in dialog units: the least it takes.
constexpr QSize kTemplateSize(182, 52);

}  // namespace

JumpToDialog::JumpToDialog(const LanguageLoader& strings, QWidget* parent) : QDialog(parent) {
    auto text = [&](std::u16string_view key) { return ToQString(strings.GetString(key)); };
    setWindowTitle(text(u"JumpToDialogTitle"));
    setModal(false);
    page_ = new QLineEdit(this);
    auto* jump = new QPushButton(text(u"JumpToDialogJump"), this);
    jump->setDefault(true);
    auto* close = new QPushButton(text(u"DialogClose"), this);
    connect(jump, &QPushButton::clicked, this, &JumpToDialog::accept);
    connect(close, &QPushButton::clicked, this, &JumpToDialog::reject);

    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(text(u"JumpToDialogJumpToPageNo"), this);
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0);
    grid->addWidget(page_, 0, 1);
    grid->addWidget(jump, 0, 2);
    grid->addWidget(close, 1, 2);
    FitDialogToContent(*this, kTemplateSize);
}

void JumpToDialog::accept() {
    // Text that is no number asks for page 0, which the editing window takes as the first.
    int64_t page = 0;
    ReadLeadingNumber(page_->text().toStdU16String(), &page);
    // Clamped before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to another
    // page.
    pageNumber_ = static_cast<int>(std::clamp<int64_t>(page, INT_MIN, INT_MAX));
    // Pressing Jump again before the request is cleared just replaces the page.
    jumpRequested_ = 1;
}

void JumpToDialog::reject() {
    closed_ = 1;
    // A jump still waiting is dropped with the dialog.
    jumpRequested_ = 0;
    QDialog::reject();
}
