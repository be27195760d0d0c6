/*
 * Runs the page setup, font, paragraph offset and About dialogs modally. The three that edit
 * values start from the caller's and write back only when the dialog was accepted; a false answer
 * means nothing was written. SetUpPage also converts between the document's units and Qt's
 * millimetres, in both directions.
 */
#include "shell/dialogs/QtFormatDialogs.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <cmath>

#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/FontDialog.h"
#include "shell/dialogs/ParOffsetDialog.h"

namespace {

// Qt measures pages in millimetres; the document in hundredths of one.
constexpr double kUnitsPerMillimetre = 100.0;

double ToMillimetres(int units) {
    return units / kUnitsPerMillimetre;
}

// Rounds to the nearest unit, since a product can fall just below a whole number: 0.29 * 100 is
// slightly under 29, and a plain cast would give 28.
int ToUnits(double millimetres) {
    return static_cast<int>(std::lround(millimetres * kUnitsPerMillimetre));
}

}  // namespace

bool QtFormatDialogs::SetUpPage(PageSetupValues& values) {
    QPrinter printer;
    const QPageSize paper(
        QSizeF(ToMillimetres(values.paperWidth), ToMillimetres(values.paperHeight)),
        QPageSize::Millimeter);
    const RECT& m = values.margins;
    const QMarginsF margins(ToMillimetres(m.left), ToMillimetres(m.top), ToMillimetres(m.right),
                            ToMillimetres(m.bottom));
    // The stored width and height already reflect the orientation, so they go in as Portrait,
    // unswapped.
    printer.setPageLayout(
        QPageLayout(paper, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QPageLayout chosen = printer.pageLayout();
    // fullRect follows the chosen orientation: 21000 by 29700 turned to landscape is stored as
    // 29700 by 21000.
    const QRectF full = chosen.fullRect(QPageLayout::Millimeter);
    const QMarginsF set = chosen.margins(QPageLayout::Millimeter);
    values.paperWidth = ToUnits(full.width());
    values.paperHeight = ToUnits(full.height());
    values.margins =
        RECT{ToUnits(set.left()), ToUnits(set.top()), ToUnits(set.right()), ToUnits(set.bottom())};
    return true;
}

bool QtFormatDialogs::ChooseFont(FontChoice& choice, const std::u16string& title) {
    FontDialog dialog(choice.font, choice.color, choice.mask, title, strings_, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.GetResult(&choice.font, &choice.color, &choice.mask);
    return true;
}

bool QtFormatDialogs::ChooseParagraphOffsets(int* left, int* right) {
    ParOffsetDialog dialog(*left, *right, strings_, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.GetOffsets(left, right);
    return true;
}

void QtFormatDialogs::ShowAbout() {
    AboutDialog dialog(strings_, version_, owner_);
    dialog.exec();
}
