/*
 * Edits two paragraph offsets in fields that correct themselves on every change. Each change goes
 * through NormalizedText(), and the result is written back when it differs. The numbers the dialog
 * reports are apart from the texts: they start as the constructor's arguments and take the fields'
 * values only in accept(), so cancelling keeps the starting ones.
 */
#include "shell/dialogs/ParOffsetDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cstdint>
#include <cstdlib>

#include "shell/dialogs/DialogButtons.h"
#include "shell/dialogs/DialogNumbers.h"
#include "shell/dialogs/DialogUnits.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

namespace {

// The size of the dialog's template, in dialog units: the least it takes.
constexpr QSize kTemplateSize(147, 90);

constexpr size_t kMaxDigits = 3;

int ReadField(const QLineEdit& field) {
    int64_t value = 0;
    ReadLeadingNumber(field.text().toStdU16String(), &value);
    // The field holds at most three characters, so the value fits an int.
    return static_cast<int>(value);
}

}  // namespace

std::u16string ParOffsetDialog::NormalizedText(std::u16string_view typed) {
    // A long text is only cut here, not read; setting it in the field triggers another pass that
    // does the rest. "-1234" becomes "-12", and then "12".
    if (typed.size() > kMaxDigits) return std::u16string(typed.substr(0, kMaxDigits));
    int64_t value = 0;
    ReadLeadingNumber(typed, &value);
    const std::string digits = std::to_string(std::llabs(value));
    return std::u16string(digits.begin(), digits.end());
}

ParOffsetDialog::ParOffsetDialog(int left, int right, const LanguageLoader& strings,
                                 QWidget* parent)
    : QDialog(parent), leftOffset_(left), rightOffset_(right) {
    auto text = [&](std::u16string_view key) { return ToQString(strings.GetString(key)); };
    setWindowTitle(text(u"ParOffsetDialogTitle"));
    auto* grid = new QGridLayout(this);
    // Pointers to the members, so that the loop fills left_ and right_ themselves.
    const std::pair<const char16_t*, QLineEdit**> fields[] = {
        {u"ParOffsetDialogEnterLeft", &left_}, {u"ParOffsetDialogEnterRight", &right_}};
    int row = 0;
    for (const auto& [key, field] : fields) {
        auto* label = new QLabel(text(key), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *field = new QLineEdit(this);
        QLineEdit* edit = *field;
        // Setting the normalised text changes the field again; the second pass finds nothing
        // to put right.
        connect(edit, &QLineEdit::textChanged, this, [edit](const QString& typed) {
            const QString shown = ToQString(NormalizedText(typed.toStdU16String()));
            if (shown != typed) edit->setText(shown);
        });
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
    }
    // Set after the handlers are connected, so the starting values are normalised too: -5 shows as
    // 5.
    left_->setText(QString::number(left));
    right_->setText(QString::number(right));
    grid->addWidget(MakeDialogButtons(*this, strings, u"OK", u"Cancel"), row, 0, 1, 2);
    FitDialogToContent(*this, kTemplateSize);
}

void ParOffsetDialog::accept() {
    leftOffset_ = ReadField(*left_);
    rightOffset_ = ReadField(*right_);
    QDialog::accept();
}

void ParOffsetDialog::GetOffsets(int* left, int* right) const {
    *left = leftOffset_;
    *right = rightOffset_;
}
