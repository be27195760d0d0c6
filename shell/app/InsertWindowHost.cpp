/*
 * Shows the dialogs that the insert commands need and turns their outcome into plain values. Each
 * question is modal over the parent window, with its texts looked up in the language strings when
 * it is asked. A cancelled file dialog gives an empty path and a cancelled table dialog gives
 * false. The names of temporary pictures come from the environment, which holds the counter.
 */
#include "shell/app/InsertWindowHost.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <string>

#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/InsertTableDialog.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

namespace {

constexpr char16_t kPictureFilterKey[] = u"BmpFileFilter";
constexpr char16_t kConvertQuestionKey[] = u"ConvertToFormulaDialog";
constexpr char16_t kStandardKey[] = u"ConvertToFormulaStandard";
constexpr char16_t kSpecialKey[] = u"ConvertToFormulaSpecial";

std::u16string_view TitleKeyOf(TableSizeFor what) {
    switch (what) {
        case TableSizeFor::kTable:
            return u"TableDialogTitle";
        case TableSizeFor::kMatrix:
            return u"MatrixDialogTitle";
        case TableSizeFor::kSeriesTable:
            return u"SeriesTableDialogTitle";
    }
    // Reached only by a value outside the enumeration.
    return u"TableDialogTitle";
}

}  // namespace

// Takes the parts in pairs: "Bitmaps (*.bmp)|*.bmp;*.dib|" becomes "Bitmaps (*.bmp *.dib)". The
// empty part after the last bar has no partner and is dropped, as is any text without patterns.
QString FileDialogFilter(std::u16string_view filter) {
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (patterns.isEmpty()) continue;
        if (text.endsWith(u')')) {
            // The last parenthesis is taken, so earlier ones in the text are kept: "Images (all)
            // (*.bmp)" becomes "Images (all)".
            const qsizetype open = text.lastIndexOf(u'(');
            if (open >= 0) text = text.left(open).trimmed();
        }
        filters.append(text + QStringLiteral(" (") +
                       patterns.split(u';', Qt::SkipEmptyParts).join(u' ') + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

InsertWindowHost::InsertWindowHost(QWidget& parent, const LanguageLoader& strings,
                                   AppEnvironment& environment)
    : parent_(parent), strings_(strings), environment_(environment) {}

bool InsertWindowHost::AskStandardConversion() {
    const QString text = ToQString(strings_.GetString(kConvertQuestionKey));
    QMessageBox question(QMessageBox::Question, text, text, QMessageBox::NoButton, &parent_);
    QPushButton* standard =
        question.addButton(ToQString(strings_.GetString(kStandardKey)), QMessageBox::YesRole);
    question.addButton(ToQString(strings_.GetString(kSpecialKey)), QMessageBox::NoRole);
    question.exec();
    // Anything but the standard button counts as the special conversion, closing the box included.
    return question.clickedButton() == standard;
}

std::u16string InsertWindowHost::AskPictureFile() {
    // Cancelling gives a null QString, which becomes an empty path.
    const QString path = QFileDialog::getOpenFileName(
        &parent_, QString(), QString(), FileDialogFilter(strings_.GetString(kPictureFilterKey)));
    return path.toStdU16String();
}

bool InsertWindowHost::AskTableSize(TableSizeFor what, int* rows, int* columns) {
    const bool withRows = what != TableSizeFor::kSeriesTable;
    TableDialog dialog(&parent_, strings_, ToQString(strings_.GetString(TitleKeyOf(what))),
                       withRows, environment_);
    // On cancel neither rows nor columns is written.
    if (dialog.exec() != QDialog::Accepted) return false;
    // A series table asks for no rows, so *rows keeps the caller's value.
    if (withRows) *rows = dialog.Rows();
    *columns = dialog.Columns();
    return true;
}

std::u16string InsertWindowHost::GetTempFilePrefix() const {
    return environment_.MakeTempFilePrefix(true);
}

std::u16string InsertWindowHost::NextPictureName() {
    const int32_t number = environment_.NextTempImage();
    // The counter has run out: no picture gets a name.
    if (number < 0) return u"";
    const std::string digits = std::to_string(number);
    // The digits are ASCII, so widening each char gives correct UTF-16.
    return std::u16string(digits.begin(), digits.end());
}
